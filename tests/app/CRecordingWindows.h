// Windows and widgets as plain records: what the mediator opens, closes and
// sets, in order, without the toolkit.
#pragma once

#include "app/IGuiWindows.h"

#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace Support {

class CRecordingWindows final : public Korvath::Game::Gui::IGuiWindows {
public:
    struct SWidget {
        std::string name;
        int state = 0;
        std::string text;
        bool visible = true;
        float value = 0.0f;
    };

    // A widget that exists while its window is open (windows are not tracked
    // per widget: every added widget exists).
    void AddWidget(const std::string& name);

    void Open(GWID id, const char* name) override;
    void Close(GWID id, bool discard) override;
    bool IsOpen(GWID id) const override { return m_open.count(id) != 0; }
    bool Exists(GWID id) const override { return m_widgets.count(id) != 0; }
    std::string GetName(GWID id) const override;
    int GetState(GWID id) const override;
    void SetState(GWID id, int state) override;
    void SetText(GWID id, const std::string& text) override;
    void SetVisible(GWID id, bool visible) override;
    float GetScrollValue(GWID id) const override;
    void SetScrollValue(GWID id, float value) override;
    void ShowMessageDialog(GWID id, const std::string& text, int32_t value) override;
    int32_t GetDialogValue(GWID id) const override;
    void SendCommand(GWID button) override;
    void GetMainWindowSize(int& width, int& height) const override;
    // The tooltip: "tooltip NAME" and "close tooltip NAME" calls, the
    // content in tooltips (CRecordingWindowsTooltips.cpp).
    void OpenTooltip(GWID id, const char* name, const STooltipContent& content) override;
    void CloseTooltip(GWID id) override;
    GWID GetOpenTooltip() const override { return openTooltip; }
    bool IsTooltipShown() const override { return tooltipShown; }
    bool WasInputTaken() const override { return inputTaken; }
    void GetMousePosition(int& x, int& y) const override;
    // The in-game menus' operations (CRecordingWindowsMenus.cpp).
    void ResetList(GWID list) override;
    void SetListItemCount(GWID list, unsigned count) override;
    void GetListContentSize(GWID list, int& width, int& height) const override;
    void SetRowText(GWID list, unsigned row, GWID element, const std::string& text) override;
    void SetRowState(GWID list, unsigned row, GWID element, int state) override;
    void SetRowVisible(GWID list, unsigned row, GWID element, bool visible) override;
    void SetRowValue(GWID list, unsigned row, GWID element, uintptr_t value) override;
    uintptr_t GetRowValue(GWID list, unsigned row, GWID element) const override;
    void SetRowUnitPicture(GWID list, unsigned row, GWID element, const std::string& texture) override;
    Korvath::Game::Gui::SScreenRect GetRect(GWID id) const override;
    void SetBounds(GWID id, int left, int top, int right, int bottom) override;
    void MoveTo(GWID id, int x, int y) override;
    void SetTextColour(GWID id, uint32_t argb) override;
    void SetPicture(GWID id, const std::string& path) override { pictures[id] = path; }
    void SetScrollMaximum(GWID id, float maximum) override;
    void SetTooltipContent(GWID menu, const STooltipContent& content, GWID child) override;
    void ActivateTooltipChild(GWID menu, GWID child) override;

    SWidget& Widget(GWID id) { return m_widgets[id]; }
    // "open NAME", "close NAME", "discard NAME", "command NAME", in order.
    std::vector<std::string> calls;
    // Called for SendCommand, as the main window would handle it at once.
    void (*onCommand)(GWID button, void* context) = nullptr;
    void* commandContext = nullptr;
    std::map<GWID, int32_t> dialogValues;
    std::string lastDialogText;
    // The in-game menus' records: rows by list, row and element; windows'
    // rectangles; tooltip contents by menu.
    struct SRowElement {
        std::string text;
        int state = 0;
        bool visible = true;
        uintptr_t value = 0;
        std::string picture;
    };
    SRowElement& Row(GWID list, unsigned row, GWID element) { return rows[{list, row, element}]; }
    std::map<std::tuple<GWID, unsigned, GWID>, SRowElement> rows;
    std::map<GWID, unsigned> itemCounts;
    std::map<GWID, Korvath::Game::Gui::SScreenRect> rects;
    std::map<GWID, uint32_t> colours;
    std::map<GWID, std::string> pictures;
    std::map<GWID, float> scrollMaximums;
    std::map<GWID, STooltipContent> tooltips;
    int rowHeight = 20; // each row in use adds this to the content's height and width
    // The tooltip's state as the toolkit would keep it.
    GWID openTooltip = 0;
    bool tooltipShown = false;
    bool inputTaken = false;
    int mouseX = 0;
    int mouseY = 0;

private:
    std::string NameOf(GWID id) const;

    std::map<GWID, SWidget> m_widgets;
    std::map<GWID, std::string> m_windowNames;
    std::set<GWID> m_open;
};

} // namespace Support
