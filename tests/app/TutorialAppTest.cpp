// The tutorial inside the application: its own map input (only while a
// phase is played, any stack selectable, orders for own stacks only, no
// centring) and the way back from a tutorial level that is refused.
#include "tests/app/TutorialAppFixture.h"

#include "game/units/movement/SReachableTile.h"
#include "game/world/CPlayer.h"

#include <gtest/gtest.h>

namespace {

using namespace Korvath::Game;
using namespace Korvath::Game::Gui;
using Korvath::Game::Tutorial::CTutorial;

class TutorialAppTest : public Support::TutorialAppFixture {
protected:
    // The pages of the first phase closed by their button.
    void PlayFirstPhase()
    {
        while (Tutorial()->GetState() != CTutorial::StatePlaying) {
            ASSERT_TRUE(Button(GWID_SIMPLEBUTTON_DIALOGTUTORIALSTEPCLOSE));
            Frame();
        }
    }
    // A free tile the stack can move to.
    static CGridTile* FreeReachable(const CUnitCommander& stack)
    {
        std::vector<SReachableTile> tiles;
        stack.ComputeReachableTiles(tiles);
        for (const SReachableTile& tile : tiles) {
            if (tile.destination && tile.destination->GetUnit() == nullptr && tile.stopTile) {
                return tile.destination;
            }
        }
        return nullptr;
    }
};

TEST_F(TutorialAppTest, TutorialInputPageOnScreenSelectsNothing)
{
    ASSERT_TRUE(StartTutorial(2));
    ASSERT_EQ(Tutorial()->GetState(), CTutorial::StateShown);
    Click(*Tile(8, 52), LeftButton);
    EXPECT_EQ(Level().GetSelectedTile(), nullptr);
}

TEST_F(TutorialAppTest, TutorialInput_F_CommandingEnemy_AnEnemySelectedTakesNoOrders)
{
    ASSERT_TRUE(StartTutorial(2));
    PlayFirstPhase();
    CUnitCommander* enemy = Tile(14, 51)->GetUnit();
    ASSERT_NE(enemy, nullptr);
    ASSERT_EQ(enemy->GetOwner(), World()->FindPlayer(1));
    // The tutorial lets any stack be selected, hidden or not.
    Click(*Tile(14, 51), LeftButton);
    EXPECT_EQ(Level().GetSelectedTile(), Tile(14, 51));
    CGridTile* free = FreeReachable(*enemy);
    ASSERT_NE(free, nullptr);
    Click(*free, RightButton);
    EXPECT_TRUE(enemy->GetActions().empty());
    EXPECT_EQ(enemy->GetTile(), Tile(14, 51));

    CUnitCommander* own = Tile(8, 52)->GetUnit();
    ASSERT_NE(own, nullptr);
    Click(*Tile(8, 52), LeftButton);
    CGridTile* target = FreeReachable(*own);
    ASSERT_NE(target, nullptr);
    Click(*target, RightButton);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(own->GetTile(), target);
}

TEST_F(TutorialAppTest, TutorialInputOwnBuyingPlaceOpensTheBuyMenuAndTheViewStays)
{
    ASSERT_TRUE(StartTutorial(3));
    PlayFirstPhase();
    const int offset[2] = {m_application.GetView().GetOffsetX(), m_application.GetView().GetOffsetY()};
    Click(*Tile(8, 9), LeftButton); // the barracks
    EXPECT_TRUE(IsShown(GWID_MENU_BUYMENU));
    EXPECT_EQ(m_application.GetView().GetOffsetX(), offset[0]);
    EXPECT_EQ(m_application.GetView().GetOffsetY(), offset[1]);
    Click(*Tile(20, 2), LeftButton); // an empty tile
    EXPECT_FALSE(IsShown(GWID_MENU_BUYMENU));
}

TEST_F(TutorialAppTest, TutorialRefusedLevelReturnsToTheCampaignMenuWithAWarning)
{
    Button(GWID_SIMPLEBUTTON_MAINMENUESTARTGAME);
    Button(GWID_SIMPLEBUTTON_CAMPAIGNMENUTUTORIALSELECTION);
    CKorvathTestAccess::SetMissionId(m_application, 1004); // no such level
    Button(GWID_SIMPLEBUTTON_TUTORIALSELECTIONMENUSTART);
    ASSERT_TRUE(CKorvathTestAccess::FinishPostedGame(m_application));
    EXPECT_EQ(m_application.GetState(), CKorvath::StateMainMenu);
    EXPECT_EQ(World(), nullptr);
    EXPECT_TRUE(IsShown(GWID_MENU_CAMPAIGNMENU));
    EXPECT_TRUE(IsShown(GWID_DIALOG_MESSAGE_WARNING));
    EXPECT_NE(Tutorial(), nullptr);
}

} // namespace
