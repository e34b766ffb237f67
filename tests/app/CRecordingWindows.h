// Windows and widgets as plain records: what the mediator opens, closes and
// sets, in order, without the toolkit.
#pragma once

#include "app/IGuiWindows.h"

#include <map>
#include <set>
#include <string>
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

    SWidget& Widget(GWID id) { return m_widgets[id]; }
    // "open NAME", "close NAME", "discard NAME", "command NAME", in order.
    std::vector<std::string> calls;
    // Called for SendCommand, as the main window would handle it at once.
    void (*onCommand)(GWID button, void* context) = nullptr;
    void* commandContext = nullptr;
    std::map<GWID, int32_t> dialogValues;
    std::string lastDialogText;

private:
    std::string NameOf(GWID id) const;

    std::map<GWID, SWidget> m_widgets;
    std::map<GWID, std::string> m_windowNames;
    std::set<GWID> m_open;
};

} // namespace Support
