// What the mediator asks of the GUI toolkit, by widget id: open and close
// windows, read and set widgets. The game uses the toolkit itself
// (CToolkitWindows); tests record the calls. A widget that is not among the
// open windows is left alone and reads as 0, "" or false.
#pragma once

#include "app/SScreenRect.h"
#include "engine/core/GwidHash.h"
#include "gui/core/STooltipContent.h"

#include <cstdint>
#include <string>

namespace Korvath::Game::Gui {

class IGuiWindows {
public:
    virtual ~IGuiWindows() = default;

    virtual void Open(GWID id, const char* name) = 0;
    // discard: deleted instead of kept; the next open builds it anew.
    virtual void Close(GWID id, bool discard) = 0;
    virtual bool IsOpen(GWID id) const = 0;

    // Widgets of the open windows.
    virtual bool Exists(GWID id) const = 0;
    virtual std::string GetName(GWID id) const = 0;
    virtual int GetState(GWID id) const = 0;
    virtual void SetState(GWID id, int state) = 0;
    virtual void SetText(GWID id, const std::string& text) = 0;
    virtual void SetVisible(GWID id, bool visible) = 0;
    virtual float GetScrollValue(GWID id) const = 0;
    virtual void SetScrollValue(GWID id, float value) = 0;

    // The toolkit's message dialog with a text and a stored value.
    virtual void ShowMessageDialog(GWID id, const std::string& text, int32_t value) = 0;
    virtual int32_t GetDialogValue(GWID id) const = 0;

    // The button's command (32769) to the main window, handled at once.
    virtual void SendCommand(GWID button) = 0;
    // The right and bottom of the main window's rectangle.
    virtual void GetMainWindowSize(int& width, int& height) const = 0;
    // --- tooltips: the toolkit's one tooltip window ---
    // Nothing while a tooltip exists already.
    virtual void OpenTooltip(GWID id, const char* name, const STooltipContent& content) = 0;
    // 0 or the open tooltip's id closes it.
    virtual void CloseTooltip(GWID id) = 0;
    // The tooltip's id while it shows or counts down, else 0.
    virtual GWID GetOpenTooltip() const = 0;
    // Whether its countdown has run out.
    virtual bool IsTooltipShown() const = 0;
    // Whether a window took the last message the GUI dispatched.
    virtual bool WasInputTaken() const = 0;
    // The mouse position of the last message.
    virtual void GetMousePosition(int& x, int& y) const = 0;

    // --- the in-game menus: rows of scroll lists, placement, looks ---
    // Back to the first row with every row's state reset.
    virtual void ResetList(GWID list) = 0;
    virtual void SetListItemCount(GWID list, unsigned count) = 0;
    // The extent of the rows in use, in pixels.
    virtual void GetListContentSize(GWID list, int& width, int& height) const = 0;
    // An element of a row (the row or one of its children).
    virtual void SetRowText(GWID list, unsigned row, GWID element, const std::string& text) = 0;
    virtual void SetRowState(GWID list, unsigned row, GWID element, int state) = 0;
    virtual void SetRowVisible(GWID list, unsigned row, GWID element, bool visible) = 0;
    // The application's value kept with the element (0 until set).
    virtual void SetRowValue(GWID list, unsigned row, GWID element, uintptr_t value) = 0;
    virtual uintptr_t GetRowValue(GWID list, unsigned row, GWID element) const = 0;
    // Frame 5 of the 6 x 1 unit sheet as the label's picture; "" clears it.
    virtual void SetRowUnitPicture(GWID list, unsigned row, GWID element, const std::string& texture) = 0;
    // All zero for a window that is not there.
    virtual SScreenRect GetRect(GWID id) const = 0;
    virtual void SetBounds(GWID id, int left, int top, int right, int bottom) = 0;
    virtual void MoveTo(GWID id, int x, int y) = 0;
    virtual void SetTextColour(GWID id, uint32_t argb) = 0;
    // The whole picture as the widget's state-0 picture; "" clears it.
    virtual void SetPicture(GWID id, const std::string& path) = 0;
    virtual void SetScrollMaximum(GWID id, float maximum) = 0;
    // The open tooltip menu's rows; child stays among its drawn elements.
    virtual void SetTooltipContent(GWID menu, const STooltipContent& content, GWID child) = 0;
    // One more of the open tooltip menu's own children among its drawn
    // elements (a content drops all but the one it keeps).
    virtual void ActivateTooltipChild(GWID menu, GWID child) = 0;
};

} // namespace Korvath::Game::Gui
