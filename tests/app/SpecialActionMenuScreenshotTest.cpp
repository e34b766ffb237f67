// The special-action menu of a supply truck with three skills as the player
// sees it: one armed, one cooling down, one ready.
#include "app/CGuiMediator.h"
#include "game/skills/CSpecialSkillBase.h"
#include "game/units/CUnitCommander.h"
#include "tests/app/AppScreenshotFixture.h"
#include "tests/support/game/missions/CSkillTestWorld.h"

#include <gtest/gtest.h>

namespace {

class SpecialActionMenuScreenshotTest : public Support::AppScreenshotFixture {};

TEST_F(SpecialActionMenuScreenshotTest, ThreeSkillsArmedCoolingAndReady)
{
    Support::CSkillTestWorld world;
    Korvath::Game::CUnitCommander* truck = world.Place("supply_truck", world.human(), 2, 2);
    ASSERT_NE(truck, nullptr);
    Support::SkillOf(*truck, "refill_fuel_vehicle")->SetAutoSelected(true);
    Support::SkillOf(*truck, "refill_hitpoints_vehicle")->SetCooldownLeft(2);
    Gui().ShowSpecialActionMenu(truck->GetMembers().front());
    ExpectWindows("GWID_MENU_SABOTEUR");
    Gui().CloseSpecialActionMenu();
}

} // namespace
