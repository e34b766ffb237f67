/*
 * Builds a menu panel from its record and reports mouse presses and drags on it to the main
 * window. The constructor reads the panel's own lines while the header is being made, then passes
 * the input flag on to the base. HandleMessage sends the panel's own report first and then lets
 * the parent class handle the same message.
 */
#include "gui/widgets/windows/CGUIBasicMenuWindow.h"

#include "gui/core/GuiDispatch.h"
#include "gui/core/GuiWindowStack.h"
#include "gui/core/SGUIState.h"
#include "gui/widgets/WidgetSupport.h"

namespace {
constexpr int32_t MenuDrag = 2332;
constexpr int32_t MenuPress = 2333;

// Shared by every menu: a press on one menu's empty area drags on any.
bool menuPressActive = false;
}

// m_takesOwnInput must stay declared before m_header: ReadHeaderHeight runs in the header's
// initialiser, and a later default of true would overwrite the flag just read.
CGUIBasicMenuWindow::CGUIBasicMenuWindow(const char* name)
    : CGUIBasicWindow(name, "NewMenues.txt")
    , CGUIParentWindow(name, "NewMenues.txt")
    , m_header(*this, ReadHeaderHeight(*this))
{
    LoadImages(Widgets::ThemeFolder(GuiFolderMenus));
    SetHandlesOwnMessages(m_takesOwnInput);
}

// Reads both own lines; runs before the header is made, after the front push.
int32_t CGUIBasicMenuWindow::ReadHeaderHeight(CGUIBasicMenuWindow& menu)
{
    PushGuiWindowToFront(&menu);
    int32_t height = 0;
    menu.m_takesOwnInput = true;
    GetGuiDefinitionReader().SetFields("T_INT T_BOOL", {&height, &menu.m_takesOwnInput});
    GetGuiDefinitionReader().ReadRecord(menu.m_name.c_str(), menu.m_definitionPath.c_str(), menu.GetOwnLinesStart());
    return height;
}

void CGUIBasicMenuWindow::RenderBody()
{
    m_header.Render(*this);
}

Os::LPARAM CGUIBasicMenuWindow::PackMenuPosition(int32_t x, int32_t y, int32_t left, int32_t top)
{
    // dy keeps its sign and dx is the unsigned low half, so dx = -5 and dy = 3 give 3 * 65536 +
    // 65531 = 262139. A reader has to take the low 16 bits as signed to get -5 back.
    const auto dy = static_cast<int16_t>(static_cast<uint16_t>(y - top));
    const auto dx = static_cast<uint16_t>(x - left);
    return static_cast<Os::LPARAM>(dy) * 65536 + static_cast<Os::LPARAM>(dx);
}

void CGUIBasicMenuWindow::HandleMessage()
{
    SGUIState& gui = GetGuiState();
    const int32_t code = gui.currentMessage;
    if (!m_takesOwnInput) {
        if (code == GuiLeftUp && gui.focusWindow != nullptr) {
            gui.focusWindow->SetHeld(0);
            gui.focusWindow->SetState(0);
        }
        return;
    }
    const Os::LPARAM position = PackMenuPosition(GetGuiHitX(), GetGuiHitY(), m_left, m_top);
    if (code == GuiLeftDown) {
        menuPressActive = true;
        NotifyGuiMainWindow(MenuPress, m_id, position);
    } else if (code == GuiMouseMove && menuPressActive) {
        NotifyGuiMainWindow(MenuDrag, m_id, position);
    } else if (code == GuiLeftUp) {
        menuPressActive = false;
    }
    CGUIParentWindow::HandleMessage();
}
