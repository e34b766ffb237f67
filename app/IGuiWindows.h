// What the mediator asks of the GUI toolkit, by widget id: open and close
// windows, read and set widgets. The game uses the toolkit itself
// (CToolkitWindows); tests record the calls. A widget that is not among the
// open windows is left alone and reads as 0, "" or false.
#pragma once

#include "engine/core/GwidHash.h"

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
};

} // namespace Korvath::Game::Gui
