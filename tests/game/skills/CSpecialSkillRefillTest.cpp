/*
 * Checks how the refill skills hand out fuel, hit points and ammunition, from a supply truck and
 * from a depot building. Activating a vehicle skill only enters the target; the goods arrive at a
 * later turn start, so the tests call BeginTurn before they look at the result. A finite supply
 * shrinks by what it gives, while an infinite one keeps its marker value. The building skill needs
 * no activation by hand and serves units that are loaded into the depot, but not an enemy that
 * enters to capture it.
 */
#include "game/skills/CSpecialSkillRefill.h"

#include "game/skills/CSpecialSkillWeapon.h"
#include "game/units/CContainer.h"
#include "game/units/CUnitCommander.h"
#include "game/units/CUnitMember.h"
#include "game/units/CWeapon.h"
#include "tests/support/game/missions/CSkillTestWorld.h"

#include <gtest/gtest.h>

namespace {

using namespace Korvath::Game;
using Support::CSkillTestWorld;
using Support::SkillAs;

// Sets up a human supply truck at (1, 1) with a tank on the next tile, (2, 1). Each test gets a
// fresh world, so fuel, supply and cooldown never carry over from one test to another.
class RefillTest : public testing::Test {
protected:
    RefillTest()
    {
        world.Reveal(world.human());
        truck = world.Place("supply_truck", world.human(), 1, 1);
        tank = world.Place("tank", world.human(), 2, 1);
    }

    CSpecialSkillRefill* Refill(const char* name) const { return SkillAs<CSpecialSkillRefill>(*truck, name); }

    CSkillTestWorld world;
    CUnitCommander* truck = nullptr;
    CUnitCommander* tank = nullptr;
};

// The tank lacks 8 fuel but the truck carries only 5, so it ends at 2 + 5 = 7 and the supply at 0.
TEST_F(RefillTest, FiniteSupplyGivesWhatIsLeftAndThenWaitsForABuilding)
{
    CSpecialSkillRefill* fuel = Refill("refill_fuel_vehicle");
    tank->SetFuel(2); // needs 8 of 10
    fuel->RefreshTargetTiles();
    ASSERT_EQ(std::vector<CGridTile*>{world.Tile(2, 1)}, fuel->GetTargetTiles());
    fuel->Activate(world.Tile(2, 1), nullptr);
    // The served stack waits: no moves, no shots.
    EXPECT_FLOAT_EQ(0.0f, tank->GetMovePoints());
    EXPECT_FALSE(tank->GetMembers().front()->MayAttack());
    // The target is entered but not yet served, which is why the fuel still reads 2 on the next
    // line.
    EXPECT_FALSE(fuel->GetTargets().front().takenEffect);
    EXPECT_EQ(2, tank->GetFuel());

    world.BeginTurn(world.human());
    EXPECT_EQ(7, tank->GetFuel());
    EXPECT_EQ(0, fuel->GetSupplyLeft());
    EXPECT_EQ("ID_TOOLTIPTEXT_REFILLFUEL: 0/5", fuel->GetTooltip());
    EXPECT_EQ(fuel->GetTooltip(), fuel->GetButtonTooltip());
    world.BeginTurn(world.human());
    EXPECT_EQ(0, fuel->GetCooldownLeft());
    EXPECT_FALSE(fuel->CanActivate()); // an empty supply, whatever the cooldown
    // With nothing left to give, even the half-empty tank is no longer offered as a target.
    fuel->RefreshTargetTiles();
    EXPECT_TRUE(fuel->GetTargetTiles().empty());
}

TEST_F(RefillTest, InfiniteSupplyTakesRoundsNeededToTakeEffect)
{
    CSpecialSkillRefill* repair = Refill("refill_hitpoints_vehicle");
    EXPECT_EQ("ID_TOOLTIPTEXT_REFILLHITPOINTS: ID_TOOLTIPTEXT_INFINITE", repair->GetTooltip());
    CUnitMember* member = tank->GetMembers().front();
    member->SetHitPoints(4);
    repair->Activate(world.Tile(2, 1), nullptr);
    // The first turn start only counts. The second one fills the member from 4 to 30, ends the
    // skill and drops the target.
    world.BeginTurn(world.human());
    EXPECT_EQ(4, member->GetHitPoints());
    world.BeginTurn(world.human());
    EXPECT_EQ(30, member->GetHitPoints());
    EXPECT_FALSE(repair->IsActive());
    EXPECT_TRUE(repair->GetTargets().empty());
    EXPECT_EQ(CSpecialSkillRefill::Infinite, repair->GetSupplyLeft());
}

// Shows the order in which a short supply is spent: all weapons of the first member come before
// those of the second.
TEST_F(RefillTest, AmmunitionFillsWeaponSlotsThenSkillWeaponsMemberByMember)
{
    CUnitCommander* specialists = world.Place("specialist", world.human(), 1, 2, 2);
    CUnitMember* first = specialists->GetMembers()[0];
    CUnitMember* second = specialists->GetMembers()[1];
    first->GetWeapon(0)->SetAmmunition(1);
    second->GetWeapon(0)->SetAmmunition(2);
    // The rocket launcher's weapon belongs to the skill of member 0 and is not one of the weapon
    // slots.
    CWeapon* rockets = SkillAs<CSpecialSkillWeapon>(*specialists, "rocket_launcher", 0)->GetWeapon();
    ASSERT_NE(nullptr, rockets);

    CSpecialSkillRefill* ammunition = Refill("refill_ammunition_vehicle"); // 4 rounds
    // The target can also be given as a stack instead of a tile.
    ammunition->Activate(nullptr, specialists);
    world.BeginTurn(world.human());
    // Of the 4 rounds, 2 fill the first member's slot from 1 to 3 and the other 2 go to the
    // rockets. The second member gets none and stays at 2.
    EXPECT_EQ(3, first->GetWeapon(0)->GetAmmunition());
    EXPECT_EQ(5, rockets->GetAmmunition());
    EXPECT_EQ(2, second->GetWeapon(0)->GetAmmunition());
    EXPECT_EQ(0, ammunition->GetSupplyLeft());
}

TEST_F(RefillTest, WaitingTargetsStayUntilAllTargetsAreDropped)
{
    CSpecialSkillRefill* fuel = Refill("refill_fuel_vehicle");
    tank->SetFuel(5);
    fuel->Activate(world.Tile(2, 1), nullptr);
    // With false, a target that has not been served yet is kept; with true, further down, it is
    // dropped on both sides, in the skill and in the stack's list of affecting skills.
    fuel->Deactivate(false);
    EXPECT_TRUE(fuel->IsTarget(nullptr, tank));
    // Still held, so the stack's removal would find it.
    EXPECT_EQ(1u, tank->GetAffectingSkills().size());
    fuel->Deactivate(true);
    EXPECT_FALSE(fuel->IsTarget(nullptr, tank));
    EXPECT_TRUE(tank->GetAffectingSkills().empty());
}

TEST_F(RefillTest, BuildingRefillsBoardersAndRestoresTheirVehicleSupply)
{
    CSpecialSkillRefill* vehicleFuel = Refill("refill_fuel_vehicle");
    // An empty tank takes the whole supply of 5, so the truck arrives at the depot with nothing
    // left.
    tank->SetFuel(0);
    vehicleFuel->Activate(world.Tile(2, 1), nullptr);
    world.BeginTurn(world.human());
    ASSERT_EQ(0, vehicleFuel->GetSupplyLeft());
    truck->SetFuel(6);

    CUnitCommander* depot = world.Place("depot", world.human(), 2, 2);
    auto* building = SkillAs<CSpecialSkillRefill>(*depot, "refill_fuel_building");
    ASSERT_TRUE(depot->CanLoadUnit(*truck));
    // Loading alone makes the truck a target of the building's skill; nothing calls Activate.
    depot->LoadInto(truck);
    EXPECT_TRUE(building->IsTarget(nullptr, truck));
    world.BeginTurn(world.human());
    EXPECT_EQ(10, truck->GetFuel());
    // The depot fills the truck's own tank from 6 to 10 and also brings the truck's refill skill
    // back to its full supply of 5.
    EXPECT_EQ(5, vehicleFuel->GetSupplyLeft());
    EXPECT_EQ(CSpecialSkillRefill::Infinite, building->GetSupplyLeft());
}

TEST_F(RefillTest, EnemySaboteurBoardingToCaptureIsNoCustomer)
{
    CUnitCommander* depot = world.Place("depot", world.human(), 2, 2);
    CUnitCommander* saboteur = world.Place("saboteur", world.enemy(), 3, 2);
    saboteur->SetFuel(1);
    ASSERT_TRUE(depot->CanBeCapturedBy(*saboteur));
    // The capture takes the saboteur into the depot by another way than LoadInto, and the
    // building's skill must not react to it.
    saboteur->StartCapture(depot);
    auto* building = SkillAs<CSpecialSkillRefill>(*depot, "refill_fuel_building");
    EXPECT_FALSE(building->IsActive());
    EXPECT_FALSE(building->IsTarget(nullptr, saboteur));
    // A turn start of each player passes, so a refill on either side's turn would show up as more
    // than 1 fuel.
    world.BeginTurn(world.enemy());
    world.BeginTurn(world.human());
    EXPECT_EQ(1, saboteur->GetFuel());
}

} // namespace
