// The in-game menus in the application with the real toolkit and the demo's
// definitions: buying at the first mission's barracks, saving through the
// menu, and the won mission's answer that opens the next mission.
#include "tests/app/InGameAppFixture.h"

#include "app/CGuiMediator.h"
#include "app/CSettings.h"
#include "app/GuiWidgetNames.h"
#include "game/prototypes/CPrototypeUnit.h"
#include "game/units/CContainer.h"
#include "game/units/CUnitCommander.h"
#include "game/units/CUnitMember.h"
#include "game/world/CGameWorld.h"
#include "game/world/CPlayer.h"
#include "gui/core/CGUIBasicWindow.h"
#include "gui/core/GuiWindowStack.h"
#include "tests/app/CKorvathTestAccess.h"

#include <filesystem>
#include <vector>

namespace {

using namespace Korvath::Game;
using namespace Korvath::Game::Gui;

// Plays through whole menu dialogues in the application on the mission its base fixture has built.
// Presses and row clicks go in as messages, and the results are read from the widgets' texts, the
// player's credits, the saves folder and the settings. Since the steps build on one another, a
// failed press ends the test at once. The saves are looked up below the sandbox's documents
// folder.
class InGameMenusAppTest : public Support::InGameAppFixture {
protected:
    bool RowReleased(GWID element, int mouse, int row)
    {
        // Packs the mouse value above the low 16 bits and the row into them: 514 and row 0 give
        // 33685504, row 3 gives 33685507. The row must therefore stay between 0 and 65535.
        return m_application.HandleMessage({2313, static_cast<Os::LPARAM>(mouse) * 65536 + row, element});
    }
    std::vector<std::filesystem::path> Saves() const
    {
        std::vector<std::filesystem::path> saves;
        const std::filesystem::path folder = m_sandbox.DocumentsPath() + "/Quillstone/Dravmoor DEMO/saves";
        // Before the first save the folder may not exist, and iterating over a missing folder
        // would throw; the result is then empty.
        if (std::filesystem::is_directory(folder)) {
            for (const auto& entry : std::filesystem::directory_iterator(folder)) {
                saves.push_back(entry.path());
            }
        }
        return saves;
    }
    // A stack of the human whose first member carries a container and sells units.
    static CUnitCommander* Barracks()
    {
        CGameWorld* world = CGameWorld::GetInstance();
        std::vector<CUnitCommander*> stacks;
        world->GetUnits(world->GetCurrentPlayer(), stacks);
        for (CUnitCommander* stack : stacks) {
            // The test for members comes first, because front() on an empty list is undefined.
            if (!stack->GetMembers().empty() && stack->GetMembers().front()->GetContainer() &&
                world->IsBuyingPlace(stack->GetPrototype()->GetName())) {
                return stack;
            }
        }
        return nullptr;
    }
};

TEST_F(InGameMenusAppTest, BuyMenuBuysOneUnitAtTheBarracks)
{
    ASSERT_NE(CGameWorld::GetInstance(), nullptr);
    CUnitCommander* barracks = Barracks();
    if (barracks == nullptr) {
        GTEST_SKIP() << "the first mission has no barracks of the human";
    }
    CContainer* container = barracks->GetMembers().front()->GetContainer();
    const std::size_t stacksBefore = container->GetStacks().size();
    CGuiMediator& gui = *GetGuiMediator();
    // The list is built before the menu that shows its rows.
    gui.BuildBuyList(nullptr);
    gui.ShowBuyMenu(container, false);
    ASSERT_NE(FindGuiWindow(GWID_MENU_BUYMENU), nullptr);
    const CGUIBasicWindow* spent = FindGuiWindow(GWID_LABELFIELD_BUYMENUSPENTBUDGET);
    ASSERT_NE(spent, nullptr);
    EXPECT_EQ(spent->GetTextVariant(0), "0 $");
    // Taken before a unit is chosen, so the check after the purchase covers both steps together.
    const int credits = barracks->GetOwner()->GetCredits();
    ASSERT_TRUE(RowReleased(GWID_COMMONBUTTON_BUYUNIT, 514, 0));
    const int price = gui.GetBuyList().GetSpent();
    // A price of 0 would let the credit check below pass with nothing bought.
    ASSERT_GT(price, 0) << "the first listed type is affordable";
    EXPECT_EQ(FindGuiWindow(GWID_LABELFIELD_BUYMENUSPENTBUDGET)->GetTextVariant(0), std::to_string(price) + " $");
    ASSERT_TRUE(Button(GWID_SIMPLEBUTTON_BUYMENUBUYUNITS));
    EXPECT_EQ(barracks->GetOwner()->GetCredits(), credits - price);
    EXPECT_GE(container->GetStacks().size(), stacksBefore);
    // The purchase empties the order, so a second press would not pay for the same unit again.
    EXPECT_EQ(gui.GetBuyList().GetSpent(), 0);
}

TEST_F(InGameMenusAppTest, SaveMenuSavesTheMissionUnderItsNameAndListsIt)
{
    ASSERT_NE(CGameWorld::GetInstance(), nullptr);
    ASSERT_TRUE(Button(GWID_SIMPLEBUTTON_INGAMEMAINMENUSAVEGAME));
    ASSERT_NE(FindGuiWindow(GWID_MENU_SAVELOADMENU), nullptr);
    ASSERT_TRUE(Button(GWID_SIMPLEBUTTON_SAVELOADMENUSAVE));
    const std::vector<std::filesystem::path> saves = Saves();
    // Exactly one save also means that row 0 of the load menu below can only be this one.
    ASSERT_EQ(saves.size(), 1u);
    EXPECT_EQ(saves[0].extension(), ".sav");
    ASSERT_TRUE(Button(GWID_SIMPLEBUTTON_SAVELOADMENUBACK));
    ASSERT_TRUE(Button(GWID_SIMPLEBUTTON_INGAMEMAINMENULOADGAME));
    ASSERT_TRUE(RowReleased(GWID_COMMONBUTTON_SAVELOADMENU, 514, 0));
    const CGUIBasicWindow* current = FindGuiWindow(GWID_LABELFIELD_SAVELOADMENUCURRENTSAVEGAME);
    ASSERT_NE(current, nullptr);
    // The separator between name and time shows that the label was filled from the chosen save.
    EXPECT_NE(current->GetTextVariant(0).find(" - "), std::string::npos);
    EXPECT_EQ(FindGuiWindow(GWID_SIMPLEBUTTON_SAVELOADMENULOAD)->GetState(), 0);
}

TEST_F(InGameMenusAppTest, MissionEndWonAndConfirmedAdvancesTheCampaign)
{
    ASSERT_NE(CGameWorld::GetInstance(), nullptr);
    CSettings& settings = *CKorvathTestAccess::Settings(m_application);
    // Started from a known value, so that 2 means the answer advanced the campaign by exactly one
    // mission.
    settings.campaignProgress = 1;
    GetGuiMediator()->ShowMissionEndDialog(true, false);
    ASSERT_TRUE(GetGuiMediator()->IsMissionEndShown());
    ASSERT_TRUE(Button(GWID_SIMPLEBUTTON_MESSAGEQUESTION_OK));
    EXPECT_EQ(settings.campaignProgress, 2);
    // The confirmed answer ends the old game; the next mission is offered in the campaign menu but
    // not started yet.
    EXPECT_EQ(CGameWorld::GetInstance(), nullptr);
    EXPECT_EQ(m_application.GetState(), CKorvath::StateMainMenu);
    EXPECT_NE(FindGuiWindow(GWID_MENU_CAMPAIGNMENU), nullptr);
}

} // namespace
