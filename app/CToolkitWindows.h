// The mediator's window operations on the real GUI toolkit.
#pragma once

#include "app/IGuiWindows.h"

namespace Korvath::Game::Gui {

// Puts the window interface on top of the toolkit, with the definitions spread over three source
// files by topic. It declares no fields of its own: windows are named by id and found again in
// each call, so callers never hold a widget. A missing window, row or element is not an error;
// setters skip it and getters return a neutral value.
class CToolkitWindows final : public IGuiWindows {
public:
    void Open(GWID id, const char* name) override;
    void Close(GWID id, bool discard) override;
    bool IsOpen(GWID id) const override;
    // Uses the same lookup as IsOpen, so the two give the same answer for an id.
    bool Exists(GWID id) const override;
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
    // The tooltip (CToolkitWindowsTooltips.cpp).
    void OpenTooltip(GWID id, const char* name, const STooltipContent& content) override;
    void CloseTooltip(GWID id) override;
    // Gives 0 when there is no tooltip window.
    GWID GetOpenTooltip() const override;
    // Needs a tooltip window that is also visible, so it can be false while GetOpenTooltip still
    // gives an id.
    bool IsTooltipShown() const override;
    bool WasInputTaken() const override;
    void GetMousePosition(int& x, int& y) const override;
    // The in-game menus' operations (CToolkitWindowsMenus.cpp).
    void ResetList(GWID list) override;
    void SetListItemCount(GWID list, unsigned count) override;
    void GetListContentSize(GWID list, int& width, int& height) const override;
    void SetRowText(GWID list, unsigned row, GWID element, const std::string& text) override;
    void SetRowState(GWID list, unsigned row, GWID element, int state) override;
    void SetRowVisible(GWID list, unsigned row, GWID element, bool visible) override;
    void SetRowValue(GWID list, unsigned row, GWID element, uintptr_t value) override;
    // Gives 0 for a missing row or element too, so a stored 0 looks the same as nothing.
    uintptr_t GetRowValue(GWID list, unsigned row, GWID element) const override;
    void SetRowUnitPicture(GWID list, unsigned row, GWID element, const std::string& texture) override;
    SScreenRect GetRect(GWID id) const override;
    void SetBounds(GWID id, int left, int top, int right, int bottom) override;
    void MoveTo(GWID id, int x, int y) override;
    void SetTextColour(GWID id, uint32_t argb) override;
    void SetPicture(GWID id, const std::string& path) override;
    void SetScrollMaximum(GWID id, float maximum) override;
    void SetTooltipContent(GWID menu, const STooltipContent& content, GWID child) override;
    // Switches the child only; SetTooltipContent replaces the content first and then does the
    // same.
    void ActivateTooltipChild(GWID menu, GWID child) override;
};

} // namespace Korvath::Game::Gui
