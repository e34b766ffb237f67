// The unit-info dialog: its rows below the costs, the price of the
// opponent's units, the cases that open nothing, and the buttons that open
// and close it in the running application.
#include "tests/app/InGameAppFixture.h"
#include "tests/app/MissionPanelsFixture.h"

#include "app/CKorvath.h"
#include "game/world/CGridTile.h"
#include "gui/core/GuiWindowStack.h"
#include "tests/app/CKorvathTestAccess.h"

namespace {

using namespace Korvath::Game;
using namespace Korvath::Game::Gui;

// Two fixtures test the same dialog from two sides. Most tests call the mediator on a started
// mission and read back the texts, pictures and rectangles it left in the recorded windows; the
// last one presses buttons in an application without a window and looks for the dialog there. The
// content comes from the current selection, so a mission must be started and a stack selected
// before the dialog is asked for. Its generic rows are one numbered family of label fields, which
// lets a test find a heading or a line by counting from row 1.
GWID DialogRow(int n)
{
    return FamilyId("GWID_LABELFIELD_UNITINFODIALOGGENERIC", n, 1);
}

class UnitInfoDialogTest : public Support::MissionPanelsFixture {
protected:
    static constexpr int CostsLeft = 24;
    static constexpr int CostsTop = 400;

    UnitInfoDialogTest()
    {
        // The rows are registered by name, numbered from 1 as in DialogRow, before a test opens
        // the dialog, so each row it fills has a widget. Row 16 is the last one.
        for (int n = 1; n <= 16; ++n) {
            m_windows.AddWidget("GWID_LABELFIELD_UNITINFODIALOGGENERIC" + std::to_string(n));
        }
    }

    void OpenFor(CUnitCommander* stack)
    {
        // The rows are placed relative to the costs label, so its rectangle has to be known before
        // the dialog is shown. Setting it here makes each expected place a fixed sum of CostsLeft,
        // CostsTop and an offset.
        m_windows.rects[GWID_LABELFIELD_UNITINFODIALOGCOSTS] = {CostsLeft, CostsTop, CostsLeft + 500, CostsTop + 20};
        Select(stack);
        m_mediator.ShowUnitInfoDialog(true);
    }

    // The place a row was moved to.
    std::pair<int, int> PlaceOf(int n)
    {
        return {m_windows.rects[DialogRow(n)].left, m_windows.rects[DialogRow(n)].top};
    }
};

TEST_F(UnitInfoDialogTest, OwnTankShowsItsPriceAndRowsFromBelowTheCosts)
{
    StartMission();
    CUnitCommander* tank = FirstStackOf(m_game.Human(), "tank");
    ASSERT_NE(nullptr, tank);
    OpenFor(tank);

    ASSERT_TRUE(Opened(GWID_DIALOG_UNITINFO));
    const int price = tank->GetPrototype()->GetPrice();
    EXPECT_EQ(Localized("ID_TOOLTIPTEXT_COSTS") + ": " + std::to_string(price),
              Text(GWID_LABELFIELD_UNITINFODIALOGCOSTS));
    EXPECT_EQ(Localized("ID_TOOLTIPTEXT_HITPOINTS") + ": " + std::to_string(tank->GetPrototype()->GetHitPoints()),
              Text(GWID_LABELFIELD_UNITINFODIALOGHITPOINTS));
    EXPECT_EQ("graphics/gui/labelfields/" + tank->GetPrototype()->GetName() + ".png",
              m_windows.pictures[GWID_LABELFIELD_UNITINFODIALOGPICTURE]);
    // No cargo hold: the weapons' heading 32 below the costs, each line 16 further.
    EXPECT_EQ(Localized("ID_TOOLTIPTEXT_WEAPONS") + ":", Text(DialogRow(1)));
    EXPECT_EQ(std::make_pair(CostsLeft, CostsTop + 32), PlaceOf(1));
    // The lines are built again from the current selection, which OpenFor has just set to the
    // tank, so the test doesn't depend on how many weapons the tank has.
    std::vector<std::string> weapons;
    m_mediator.GetTooltipLines().BuildStackWeaponLines(weapons);
    ASSERT_FALSE(weapons.empty());
    for (size_t i = 0; i < weapons.size(); ++i) {
        const int n = static_cast<int>(i) + 2;
        EXPECT_EQ(weapons[i], Text(DialogRow(n)));
        EXPECT_EQ(std::make_pair(CostsLeft, CostsTop + 48 + 16 * static_cast<int>(i)), PlaceOf(n));
    }
    // The second heading follows the last weapon line without a gap. With two weapon lines it is
    // row 4 at 400 + 48 + 32 = 480.
    const int skillsHeading = static_cast<int>(weapons.size()) + 2;
    EXPECT_EQ(Localized("ID_TOOLTIPTEXT_SPECIALSKILLS") + ":", Text(DialogRow(skillsHeading)));
    EXPECT_EQ(CostsTop + 48 + 16 * static_cast<int>(weapons.size()), PlaceOf(skillsHeading).second);
    // The tank's rows must end before the last one, which has to be left without text.
    EXPECT_EQ("", Text(DialogRow(16)));
}

TEST_F(UnitInfoDialogTest, ComputerUnitShowsThePriceAsNotAvailable)
{
    StartMission();
    std::vector<CUnitCommander*> stacks;
    m_game.World().GetUnits(&m_game.Opponent(), stacks);
    // A price above 0 makes sure that the text comes from the unit being the opponent's and not
    // from a missing price. The stack also needs a tile, because the human is made a viewer of it
    // below.
    const auto priced = std::find_if(stacks.begin(), stacks.end(), [](const CUnitCommander* stack) {
        return stack->GetTile() && stack->GetPrototype() && stack->GetPrototype()->GetPrice() > 0 && !stack->IsHidden();
    });
    ASSERT_NE(stacks.end(), priced);
    (*priced)->GetTile()->AddViewer(&m_game.Human());
    // This works only after the human was added as a viewer: the dialog stays shut for an enemy on
    // a tile the human can't see.
    OpenFor(*priced);

    ASSERT_TRUE(Opened(GWID_DIALOG_UNITINFO));
    EXPECT_EQ(Localized("ID_TOOLTIPTEXT_COSTS") + ": " + Localized("ID_TOOLTIPTEXT_NOTAVAILABLE"),
              Text(GWID_LABELFIELD_UNITINFODIALOGCOSTS));
}

TEST_F(UnitInfoDialogTest, OpensNothingWithoutASeenSelectionOnTheHumansTurn)
{
    StartMission();
    CUnitCommander* tank = FirstStackOf(m_game.Human(), "tank");
    std::vector<CUnitCommander*> enemies;
    m_game.World().GetUnits(&m_game.Opponent(), enemies);
    // Anything but Visible counts as unseen here, so a tile in some other state of visibility will
    // do as well.
    const auto unseen = std::find_if(enemies.begin(), enemies.end(), [this](const CUnitCommander* stack) {
        return stack->GetTile() && stack->GetTile()->GetVisibility(&m_game.Human()) != CGridTile::Visible;
    });
    ASSERT_NE(nullptr, tank);
    ASSERT_NE(enemies.end(), unseen);

    // Each case breaks one condition. Opened has to stay false throughout, so a dialog opened by
    // an earlier case would also fail the later ones.
    Select(nullptr);
    m_mediator.ShowUnitInfoDialog(true);
    EXPECT_FALSE(Opened(GWID_DIALOG_UNITINFO)) << "no selection";

    Select(*unseen);
    m_mediator.ShowUnitInfoDialog(true);
    EXPECT_FALSE(Opened(GWID_DIALOG_UNITINFO)) << "an enemy the human cannot see";

    // Ending the turn comes last because it changes the conditions for everything after it. The
    // tank would open the dialog on the human's turn, so only the turn can keep it shut.
    m_game.EndTurn();
    Select(tank);
    m_mediator.ShowUnitInfoDialog(true);
    EXPECT_FALSE(Opened(GWID_DIALOG_UNITINFO)) << "the opponent's turn";
}

// The application with the toolkit and a game, without a window.
class UnitInfoButtonsTest : public Support::InGameAppFixture {
protected:
    // A press that is not accepted marks the test as failed but lets it run on, so the checks
    // after it still report.
    void Press(GWID button) { EXPECT_TRUE(Button(button)); }
};

TEST_F(UnitInfoButtonsTest, F12_SpecialActionMenuCloseAlsoClosesTheUnitInfoDialog)
{
    CGameWorld* world = CGameWorld::GetInstance();
    ASSERT_NE(nullptr, world);
    std::vector<CUnitCommander*> stacks;
    world->GetUnits(CKorvathTestAccess::Human(m_application), stacks);
    ASSERT_FALSE(stacks.empty());
    // This fixture selects through the level of the running world: the selected tile stands for
    // the stack on it.
    world->GetLevel()->SetSelectedTile(stacks.front()->GetTile());

    // Both buttons must open the same dialog. Each round closes it again, so the second button
    // can't pass on a dialog left over from the first.
    for (const GWID open : {GWID_SIMPLEBUTTON_UNITINFO, GWID_SIMPLEBUTTON_UNITINFOSHORTENED}) {
        Press(open);
        ASSERT_NE(nullptr, FindGuiWindow(GWID_DIALOG_UNITINFO));
        Press(GWID_SIMPLEBUTTON_UNITINFODIALOGCLOSE);
        EXPECT_EQ(nullptr, FindGuiWindow(GWID_DIALOG_UNITINFO));
    }
    // The loop ended with the dialog closed, so it is opened once more to give the other menu's
    // close button something to close.
    Press(GWID_SIMPLEBUTTON_UNITINFO);
    Press(GWID_SIMPLEBUTTON_SABOTAGEMENUCLOSE);
    EXPECT_EQ(nullptr, FindGuiWindow(GWID_DIALOG_UNITINFO));
}

} // namespace
