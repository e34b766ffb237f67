// The minimap window's place: fitted to the level's minimap in the
// bottom-left corner, moved just below the screen when hidden, and its hide
// menu always right above it.
#include "tests/app/MissionPanelsFixture.h"

#include "game/world/level/CSilentLevelPresentation.h"
#include "game/world/level/ILevelPresentation.h"

namespace {

using namespace Korvath::Game;
using namespace Korvath::Game::Gui;

// A level drawn nowhere whose minimap is 150.5 x 100.5 pixels.
class CHalfPixelMinimap final : public CSilentLevelPresentation {
public:
    void GetMinimapSize(float* width, float* height) const override
    {
        *width = 150.5f;
        *height = 100.5f;
    }
};

class CHalfPixelMinimapFactory final : public ILevelPresentationFactory {
public:
    std::unique_ptr<ILevelPresentation> Create(CLevel&, const std::string&, std::string&) override
    {
        return std::make_unique<CHalfPixelMinimap>();
    }
};

class MinimapPanelTest : public Support::MissionPanelsFixture {
protected:
    // The factory has to be in place before StartMission, because the level's presentation is
    // created while the mission starts. Taking the member's address is fine here, since members
    // are built before the constructor's body runs.
    MinimapPanelTest() { SetLevelPresentationFactory(&m_factory); }
    ~MinimapPanelTest() override
    {
        // The game is left here and not just in the base fixture's destructor, because m_factory
        // is destroyed between the two; the level must be gone while its factory still exists.
        m_game.LeaveGame();
        SetLevelPresentationFactory(nullptr);
    }

    // Returns a copy, so a rectangle kept by a test does not change when the window moves later.
    SScreenRect Rect(GWID id) { return m_windows.rects[id]; }

    CHalfPixelMinimapFactory m_factory;
};

TEST_F(MinimapPanelTest, HalfPixelsRoundDownAndTheHideMenuFollows)
{
    StartMission();
    int width = 0;
    int height = 0;
    m_windows.GetMainWindowSize(width, height);
    // The menu's height, 800 - 760 = 40, is the distance the expectations below subtract from the
    // minimap's top.
    m_windows.rects[GWID_MENU_HIDEMINIMAP] = {0, 760, 160, 800};

    m_mediator.ShowMinimap(true, true);
    const SScreenRect fitted = Rect(GWID_MENU_MINIMAP);
    // A 10 pixel margin on the left and at the bottom: 150.5 x 100.5 is cut to 150 x 100, giving
    // 10 to 160 across and height - 110 to height - 10 down.
    EXPECT_EQ(10, fitted.left);
    EXPECT_EQ(height - 110, fitted.top);
    EXPECT_EQ(160, fitted.right);
    EXPECT_EQ(height - 10, fitted.bottom);
    EXPECT_EQ(height - 110 - 40, Rect(GWID_MENU_HIDEMINIMAP).top);
    EXPECT_TRUE(m_windows.Widget(GWID_SIMPLEBUTTON_HIDEMINIMAP).visible);
    EXPECT_FALSE(m_windows.Widget(GWID_SIMPLEBUTTON_SHOWMINIMAP).visible);

    m_mediator.ShowMinimap(false, false);
    // Hidden, the window starts on the first row below the screen, and the menu's 40 rows end at
    // the screen's bottom edge, so the show button stays in reach.
    EXPECT_EQ(height, Rect(GWID_MENU_MINIMAP).top);
    EXPECT_EQ(150, Rect(GWID_MENU_MINIMAP).right - Rect(GWID_MENU_MINIMAP).left);
    EXPECT_EQ(height - 40, Rect(GWID_MENU_HIDEMINIMAP).top);
    EXPECT_TRUE(m_windows.Widget(GWID_SIMPLEBUTTON_SHOWMINIMAP).visible);
    EXPECT_FALSE(m_windows.Widget(GWID_SIMPLEBUTTON_HIDEMINIMAP).visible);

    m_mediator.ShowMinimap(true, false);
    EXPECT_EQ(height - 110, Rect(GWID_MENU_MINIMAP).top);
    EXPECT_EQ(10, Rect(GWID_MENU_MINIMAP).left);
    EXPECT_EQ(height - 150, Rect(GWID_MENU_HIDEMINIMAP).top);
}

} // namespace
