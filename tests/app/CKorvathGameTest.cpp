// Games built and left by the application, headless: the players' ids, the
// listener added once, the minimap's node, the camera following the
// opponent, and a declined resolution that must not stay in the file.
#include "tests/app/AppServicesFixture.h"

#include "app/CGuiMediator.h"
#include "app/CSettings.h"
#include "app/GuiWidgetNames.h"
#include "game/units/CUnitCommander.h"
#include "game/world/CEventManager.h"
#include "game/world/CGameWorld.h"
#include "game/world/CGridTile.h"
#include "game/world/CPlayer.h"
#include "game/world/SGameEvent.h"
#include "gui/core/CGUIBasicWindow.h"
#include "gui/core/GuiWindowStack.h"
#include "tests/app/CKorvathTestAccess.h"

#include <algorithm>
#include <vector>

namespace {

using namespace Korvath::Game;

// The application configured and its services started as far as a game
// needs them, with the toolkit but no window or renderer.
class CKorvathGameTest : public Support::AppServicesFixture {
protected:
    // The second, larger mode gives the right resolution arrow somewhere to go.
    CKorvathGameTest()
        : AppServicesFixture({{1920, 1080, 32}, {2560, 1440, 32}})
    {}

    void StartMission(int mission)
    {
        // The id comes first, since BuildGame builds the mission that is set at that moment.
        CKorvathTestAccess::SetMissionId(m_application, mission);
        CKorvathTestAccess::BuildGame(m_application);
        ASSERT_NE(CGameWorld::GetInstance(), nullptr);
        ASSERT_NE(CGameWorld::GetInstance()->GetLevel(), nullptr);
    }

    // The first stack of the player, or null.
    static CUnitCommander* StackOf(CPlayer* owner, bool visibleToHuman, CPlayer* human)
    {
        std::vector<CUnitCommander*> units;
        CGameWorld::GetInstance()->GetUnits(owner, units);
        for (CUnitCommander* stack : units) {
            // A stack without a tile counts as not visible, so it can be returned only when an
            // unseen one is asked for.
            const bool visible = stack->GetTile() && stack->GetTile()->GetVisibility(human) == CGridTile::Visible;
            if (visible == visibleToHuman) {
                return stack;
            }
        }
        return nullptr;
    }
};

TEST_F(CKorvathGameTest, SecondGameHasPlayersZeroAndOneAgain)
{
    // The second round is the real check: ids that went on counting from the first game would give
    // 2 and 3. Leaving must also take down the world and the event manager.
    for (int game = 0; game < 2; ++game) {
        SCOPED_TRACE(game);
        StartMission(1);
        EXPECT_EQ(CKorvathTestAccess::Human(m_application)->GetId(), 0);
        EXPECT_EQ(CKorvathTestAccess::Enemy(m_application)->GetId(), 1);
        EXPECT_EQ(m_application.GetState(), CKorvath::StateGame);
        CKorvathTestAccess::LeaveGame(m_application);
        EXPECT_EQ(CGameWorld::GetInstance(), nullptr);
        EXPECT_EQ(CEventManager::GetInstance(), nullptr);
    }
}

TEST_F(CKorvathGameTest, ApplicationListensOnceToTheGame)
{
    StartMission(1);
    const std::vector<IListener*> listeners = CEventManager::GetInstance()->GetListeners();
    // The cast gives the address of the listener base, which may differ from that of the whole
    // object; the list holds the former.
    EXPECT_EQ(std::count(listeners.begin(), listeners.end(), static_cast<IListener*>(&m_application)), 1);
}

TEST_F(CKorvathGameTest, CameraFollowsOnlyTheOpponentsVisibleMoves)
{
    StartMission(1);
    CPlayer* human = CKorvathTestAccess::Human(m_application);
    CPlayer* enemy = CKorvathTestAccess::Enemy(m_application);
    SMoveStartEvent move;
    // The event goes straight to OnGameEvent, which tells events apart by this field, so the test
    // has to fill it in.
    move.type = SMoveStartEvent::TypeId;
    // On the human's own turn nothing follows.
    move.stack = StackOf(enemy, false, human);
    ASSERT_NE(move.stack, nullptr);
    EXPECT_FALSE(m_application.OnGameEvent(&move));
    // Hands the turn to player 1, the enemy. From here on a refusal depends on the stack and no
    // longer on whose turn it is.
    CGameWorld::GetInstance()->StartTurn(1, true);
    move.stack = StackOf(human, true, human);
    ASSERT_NE(move.stack, nullptr);
    EXPECT_FALSE(m_application.OnGameEvent(&move)) << "the human's own stack";
    move.stack = StackOf(enemy, false, human);
    EXPECT_FALSE(m_application.OnGameEvent(&move)) << "an enemy the human cannot see";
    SOpenFireEvent fire;
    fire.type = SOpenFireEvent::TypeId;
    // Chosen like the unseen mover just refused, so the different result comes from the kind of
    // event and not from visibility.
    fire.shooter = StackOf(enemy, false, human);
    fire.target = StackOf(human, true, human);
    EXPECT_TRUE(m_application.OnGameEvent(&fire)) << "an enemy shot, seen or not";
    // The same event is now refused, so the setting alone turns the following off.
    m_application.GetSettings()->trackEnemy = false;
    EXPECT_FALSE(m_application.OnGameEvent(&fire));
}

TEST_F(CKorvathGameTest, F12_DeclinedResolutionIsNotKept)
{
    m_application.SetState(CKorvath::StateMainMenu);
    ASSERT_TRUE(Button(Gui::GWID_SIMPLEBUTTON_MAINMENUEOPTIONS));
    ASSERT_TRUE(Button(Gui::GWID_SIMPLEBUTTON_OPTIONSMENURESOLUTIONRIGHT));
    ASSERT_TRUE(Button(Gui::GWID_SIMPLEBUTTON_OPTIONSMENUOK));
    // OK has already put the new size into the settings while the question is still open; the
    // cancel below has to take it back.
    EXPECT_EQ(m_application.GetSettings()->width, 2560);
    ASSERT_TRUE(Button(Gui::GWID_SIMPLEBUTTON_MESSAGEQUESTION_CANCEL));
    EXPECT_FALSE(m_application.IsQuitting());
    // Read from the file, because restoring only the settings in memory would bring the declined
    // size back at the next start.
    CSettings stored(m_application.GetSettings()->path);
    ASSERT_EQ(stored.Load(), CSettings::ELoadResult::Loaded);
    EXPECT_EQ(stored.width, 1920);
    EXPECT_EQ(stored.height, 1080);
}

TEST_F(CKorvathGameTest, MessagesDuringTheSplashScreensAreNotTaken)
{
    // Both a button command and another message must be refused in this state.
    m_application.SetState(CKorvath::StateSplash);
    EXPECT_FALSE(Button(Gui::GWID_SIMPLEBUTTON_MAINMENUEQUIT));
    EXPECT_FALSE(m_application.HandleMessage({2334, 0, 0}));
}

TEST_F(CKorvathGameTest, LoadingShowsANewTipOnlyAfterFifteenSeconds)
{
    m_application.SetState(CKorvath::StateLoading);
    CGUIBasicWindow* tip = FindGuiWindow(Gui::GWID_LABELFIELD_LOADINGMENU);
    ASSERT_NE(tip, nullptr);
    // Looks for the key at position 0 only; not finding it means that a translated text is shown.
    EXPECT_EQ(tip->GetShownText().rfind("ID_GUI_LOADINGTIPP", 0), std::string::npos) << tip->GetShownText();
    // A marker that stays until the next tip replaces it.
    tip->SetText("old");
    struct SStep {
        uint32_t advance;
        bool renewed;
    };
    // The steps add up to 100, 15000 and 15001 ms. The tip is still old at exactly 15000, so the
    // limit has to be exceeded, not just reached.
    for (const SStep step : {SStep{100, false}, SStep{14900, false}, SStep{1, true}}) {
        m_clock.Advance(step.advance);
        // Without a finished task the frame only polls and comes back.
        m_application.Frame();
        EXPECT_EQ(m_application.GetState(), CKorvath::StateLoading);
        EXPECT_EQ(tip->GetShownText() != "old", step.renewed) << step.advance;
    }
}

TEST_F(CKorvathGameTest, WithoutSplashScreensTheFirstFrameShowsTheMainMenu)
{
    // No splash screens were loaded, so the queue is empty and one frame is enough to move on.
    m_application.SetState(CKorvath::StateSplash);
    m_application.Frame();
    EXPECT_EQ(m_application.GetState(), CKorvath::StateMainMenu);
}

} // namespace
