// A top-level panel read from "NewMenues.txt": a parent window with an
// optional header strip, which can let clicks on its empty area through to
// the game (takes own input 0) and reports presses (2333) and drags (2332)
// on its empty area to the application, relative to its corner.
#pragma once

#include "engine/os/window/WindowMessages.h"
#include "gui/core/CGUIParentWindow.h"
#include "gui/widgets/windows/CHeaderStrip.h"

class CGUIBasicMenuWindow : public CGUIParentWindow {
public:
    // Puts itself at the front of the window stack.
    explicit CGUIBasicMenuWindow(const char* name);

    void RenderBody() override;
    void HandleMessage() override;

    int32_t GetHeaderHeight() const { return m_header.GetHeight(); }

    // (y - top) * 65536 + ((x - left) mod 65536), each a signed 16-bit difference.
    static Os::LPARAM PackMenuPosition(int32_t x, int32_t y, int32_t left, int32_t top);

private:
    static int32_t ReadHeaderHeight(CGUIBasicMenuWindow& menu);

    bool m_takesOwnInput = true;
    Widgets::CHeaderStrip m_header;
};
