// The minimap window in the bottom-left corner and its hide menu above it.
#include "app/CGuiMediator.h"

#include "app/GuiWidgetNames.h"
#include "engine/rendering/CCamera.h"
#include "game/world/CGameWorld.h"
#include "game/world/level/CLevel.h"
#include "game/world/level/ILevelPresentation.h"

#include <cmath>

namespace Korvath::Game::Gui {
namespace {

// Sizes and places the minimap window a fixed margin from the left and bottom edges, taking its
// size from the level's presentation. The screen size comes from the GUI camera if there is one,
// otherwise from the main window. ShowMinimap also swaps the show and hide buttons and keeps the
// hide menu directly on top of the map.
constexpr int Margin = 10;

// Whole pixels, halves rounded down.
int MinimapPixels(float value)
{
    // Subtracting a half before rounding up sends exact halves down: 120.5 gives 120, while 120.6
    // gives 121.
    return static_cast<int>(std::ceil(value - 0.5f));
}

} // namespace

void CGuiMediator::GetScreenSize(int& width, int& height) const
{
    if (m_guiCamera == nullptr) {
        m_windows.GetMainWindowSize(width, height);
        return;
    }
    const CViewVolume& volume = m_guiCamera->volume;
    // The absolute value gives a positive size whichever way the camera's axes run.
    width = static_cast<int>(std::fabs(volume.right - volume.left));
    height = static_cast<int>(std::fabs(volume.top - volume.bottom));
}

// Without a world, level or presentation the size stays zero and the window is still placed.
void CGuiMediator::ShowMinimap(bool show, bool resize)
{
    float width = 0.0f;
    float height = 0.0f;
    const CGameWorld* world = CGameWorld::GetInstance();
    const CLevel* level = world ? world->GetLevel() : nullptr;
    if (const ILevelPresentation* presentation = level ? level->GetPresentation() : nullptr) {
        presentation->GetMinimapSize(&width, &height);
    }
    const int w = MinimapPixels(width);
    const int h = MinimapPixels(height);
    int screenWidth = 0;
    int screenHeight = 0;
    GetScreenSize(screenWidth, screenHeight);
    // Hidden, it waits just below the screen.
    const int y = show ? screenHeight - h - Margin : screenHeight;
    if (resize) {
        m_windows.SetBounds(GWID_MENU_MINIMAP, Margin, screenHeight - h - Margin, w + Margin, screenHeight - Margin);
    } else {
        m_windows.MoveTo(GWID_MENU_MINIMAP, Margin, y);
    }
    m_windows.SetVisible(GWID_SIMPLEBUTTON_SHOWMINIMAP, !show);
    m_windows.SetVisible(GWID_SIMPLEBUTTON_HIDEMINIMAP, show);
    // The menu's own height is taken off so that its bottom edge meets the map's top: with y at
    // 558 and a height of 24 it goes to 534.
    m_windows.MoveTo(GWID_MENU_HIDEMINIMAP, Margin, y - m_windows.GetRect(GWID_MENU_HIDEMINIMAP).Height());
}

} // namespace Korvath::Game::Gui
