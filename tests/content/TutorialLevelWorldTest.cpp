// The installed tutorial levels as the game builds them: what each phase
// script needs the map to offer (fuel to spend, a bunker in reach, a
// capturable building, room for the artillery, credits enough to buy the
// force, cities to take).
#include "game/missions/CCampaignFactory.h"
#include "game/missions/CCity.h"
#include "game/missions/CMapObjectFactory.h"
#include "game/prototypes/CPrototypeDatabase.h"
#include "game/prototypes/CPrototypeTerrain.h"
#include "game/prototypes/CPrototypeUnit.h"
#include "game/prototypes/CTypeEnumeration.h"
#include "game/skills/CSkillFactory.h"
#include "game/skills/CSkillTable.h"
#include "game/units/CContainer.h"
#include "game/units/CSpecialSkill.h"
#include "game/units/CUnitCommander.h"
#include "game/units/CUnitMember.h"
#include "game/units/CUnitObjectFactory.h"
#include "game/units/movement/SReachableTile.h"
#include "game/world/CGameWorld.h"
#include "game/world/CGrid.h"
#include "game/world/CGridTile.h"
#include "game/world/CPlayer.h"
#include "game/world/level/CLevel.h"
#include "tests/support/game/CHeadlessGame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <map>
#include <string>
#include <vector>

namespace {

using namespace Korvath::Game;
using Korvath::Prototypes::CPrototypeDatabase;
using Korvath::Prototypes::CPrototypeUnit;
using Korvath::Prototypes::GetUnitTypeId;

// Three tests each call Start with a level number, which builds that level in the fixture's
// headless game, then read the resulting world through the small helpers and compare it with fixed
// expectations. Start has to come first, because the helpers and the tests take the world, the
// players and the grid from the running game. The skill factory and skill table are process-wide,
// so Start sets them up and the destructor takes them down around every test.
class TutorialLevelWorld : public testing::Test {
protected:
    // Runs before the members are destroyed, so m_game is still whole here. The game is left while
    // the skill factory and table are still in place, and these are then removed so that the next
    // test starts without them.
    ~TutorialLevelWorld() override
    {
        m_game.LeaveGame();
        CSpecialSkill::SetFactory(nullptr);
        CSkillTable::DestroyInstance();
    }

    // Returns void because the ASSERT_ macros expand to a plain return. The skill factory and
    // table are ready before the level starts, since starting it builds the stacks.
    void Start(int number)
    {
        ASSERT_TRUE(m_game.PrototypesLoaded());
        CSkillFactory::Install();
        ASSERT_TRUE(CSkillTable::CreateInstance().Load());
        Support::SHeadlessGameSetup setup;
        setup.missionId = 1000 + number;
        setup.services.campaigns = &m_campaigns;
        setup.services.levelObjects = &m_objects;
        // The zero is part of the name, so this fits one-digit levels: 2 gives mission 1002 and
        // level_Tutorial02.lvl.
        const std::string path = "data/levels/level_Tutorial0" + std::to_string(number) + ".lvl";
        ASSERT_TRUE(m_game.StartLevelFile(path, setup)) << m_game.GetError();
    }

    // Each call fills a new list, so a test can loop over the result directly; the stacks
    // themselves are not the caller's to delete.
    std::vector<CUnitCommander*> Stacks(CPlayer& player) const
    {
        std::vector<CUnitCommander*> stacks;
        m_game.World().GetUnits(&player, stacks);
        return stacks;
    }
    // Compares the unit type, which many prototypes share; IsNamed picks out one exact prototype.
    static bool IsType(const CUnitCommander& stack, const char* type)
    {
        return stack.GetPrototype()->GetUnitType() == GetUnitTypeId(type);
    }
    static bool IsNamed(const CUnitCommander& stack, const std::string& name)
    {
        return stack.GetPrototype()->GetName() == name;
    }
    // The container hangs on a stack's first member. Null comes back for a stack without members,
    // and callers check for it before looking inside.
    static CContainer* ContainerOf(const CUnitCommander& stack)
    {
        return stack.GetMembers().empty() ? nullptr : stack.GetMembers().front()->GetContainer();
    }
    static std::vector<SReachableTile> Reachable(const CUnitCommander& stack)
    {
        std::vector<SReachableTile> tiles;
        stack.ComputeReachableTiles(tiles);
        return tiles;
    }
    CGrid& Grid() const { return *m_game.World().GetLevel()->GetGrid(); }

    // Members are destroyed in reverse order, so the game goes before the factories it was given
    // pointers to, and m_objects before the m_units it points to. Keep m_game last.
    CCampaignFactory m_campaigns;
    CUnitObjectFactory m_units;
    CMapObjectFactory m_objects{&m_units};
    Support::CHeadlessGame m_game;
};

TEST_F(TutorialLevelWorld, FirstLevelTanksSpendFuelTheDepotHoldsAFuelTruckAndInfantryReachesTheBunker)
{
    Start(1);
    int tanks = 0;
    CUnitCommander* bunker = nullptr;
    CUnitCommander* depot = nullptr;
    for (CUnitCommander* stack : Stacks(m_game.Human())) {
        if (IsType(*stack, "tank")) {
            ++tanks;
            // Integer division: a tank with 3 fuel passes with 1, one with 2 gives 0 and fails.
            EXPECT_GE(stack->GetPrototype()->GetFuel() / 3, 1) << stack->GetPrototype()->GetName();
            const std::vector<SReachableTile> tiles = Reachable(*stack);
            // Being able to move is not enough; at least one reachable tile must cost fuel.
            EXPECT_TRUE(std::any_of(tiles.begin(), tiles.end(), [](const SReachableTile& t) { return t.fuelCost > 0; }))
                << stack->GetPrototype()->GetName() << " cannot spend fuel by moving";
        }
        // Keeps the earlier find when this stack does not match, so the last match in the list
        // wins.
        bunker = IsNamed(*stack, "Building_infatrybunker") ? stack : bunker;
        depot = IsNamed(*stack, "Building_usa_Fueldepot") ? stack : depot;
    }
    // Without a tank, the checks in the loop would pass by never running.
    EXPECT_GT(tanks, 0);
    ASSERT_NE(depot, nullptr);
    ASSERT_NE(ContainerOf(*depot), nullptr);
    // Exactly one stack inside, so front() below is the whole cargo.
    ASSERT_EQ(ContainerOf(*depot)->GetStacks().size(), 1u);
    const CPrototypeUnit* cargo = ContainerOf(*depot)->GetStacks().front()->GetPrototype();
    EXPECT_EQ(cargo->GetUnitTypeName(), "special_truck");
    const std::vector<std::string>& skills = cargo->GetSpecialSkills();
    EXPECT_NE(std::find(skills.begin(), skills.end(), "refill_fuel_vehicle"), skills.end()) << cargo->GetName();

    ASSERT_NE(bunker, nullptr);
    const auto* rules = bunker->GetPrototype()->GetContainerRules();
    ASSERT_NE(rules, nullptr);
    EXPECT_TRUE(rules->canEnter.Get(GetUnitTypeId("infantry")));
    bool reached = false;
    // A second pass, because the bunker may come after the infantry in the list and must be known
    // before tiles are compared with it.
    for (CUnitCommander* stack : Stacks(m_game.Human())) {
        if (IsType(*stack, "infantry")) {
            for (const SReachableTile& tile : Reachable(*stack)) {
                reached = reached || tile.destination == bunker->GetTile();
            }
        }
    }
    EXPECT_TRUE(reached) << "no infantry stack reaches the bunker in one turn";
}

TEST_F(TutorialLevelWorld, SecondLevelSaboteurCapturesTheArtilleryHasLandAndTheSouthCanAttack)
{
    Start(2);
    const CUnitCommander* saboteur = nullptr;
    const CUnitCommander* lastTruck = nullptr;
    bool southAttacks = false;
    for (CUnitCommander* stack : Stacks(m_game.Human())) {
        // The saboteur is housed in the barracks, so it is taken from the container rather than
        // sought among the stacks on the map.
        if (IsNamed(*stack, "Building_Barraks_usa")) {
            ASSERT_NE(ContainerOf(*stack), nullptr);
            ASSERT_EQ(ContainerOf(*stack)->GetStacks().size(), 1u);
            saboteur = ContainerOf(*stack)->GetStacks().front();
            EXPECT_TRUE(IsNamed(*saboteur, "infantry_usa_saboteur01"));
        }
        // The last truck standing on a tile is kept; the tile is needed below to find the spot
        // beside it.
        if (IsType(*stack, "special_truck") && stack->GetTile()) {
            lastTruck = stack;
        }
        // South begins at row 50: an armed stack on row 49 does not count, one on row 50 does.
        if (stack->GetTile() && stack->GetTile()->GetRow() >= 50 && !stack->GetPrototype()->GetWeapons().empty()) {
            southAttacks = true;
        }
    }
    EXPECT_TRUE(southAttacks);
    ASSERT_NE(saboteur, nullptr);
    bool capturable = false;
    for (CUnitCommander* stack : Stacks(m_game.Opponent())) {
        const CContainer* container = ContainerOf(*stack);
        // The building's container decides about the capture, so the null check must precede the
        // call. One building that agrees is enough.
        capturable = capturable || (IsType(*stack, "building") && container && container->CanBeCapturedBy(*saboteur));
    }
    EXPECT_TRUE(capturable) << "the saboteur can capture no German building";
    ASSERT_NE(lastTruck, nullptr);
    // The spot is one column and one row on from the truck: a truck at 10,20 gives 11,21. It must
    // exist, be empty and not be water.
    const CGridTile* spot = Grid().GetTile(lastTruck->GetTile()->GetColumn() + 1, lastTruck->GetTile()->GetRow() + 1);
    ASSERT_NE(spot, nullptr);
    EXPECT_EQ(spot->GetUnit(), nullptr);
    ASSERT_NE(spot->GetTerrain(), nullptr);
    EXPECT_NE(spot->GetTerrain()->GetName(), "water");
}

TEST_F(TutorialLevelWorld, ThirdLevelCreditsBuyTheMissingMembersAndEveryCityCanBeTaken)
{
    Start(3);
    const std::vector<std::string> names{
        "tank_usa_infanterietank01",     "tank_usa_lighttank02", "tank_usa_mediumtank01",
        "Aircraft_usa_carrierfigther01", "Aircraft_usa_Stuka01", "artillery_usa_pak01",
        "infantry_usa_infanterie01",     "truck_usa_Fuel",       "truck_usa_Ammunition"};
    // INT_MAX marks a type for which no price has been seen yet. Only these three types are
    // priced; names of other types are just checked to exist.
    std::map<std::string, int> cheapest{{"tank", INT_MAX}, {"infantry", INT_MAX}, {"aerial", INT_MAX}};
    for (const std::string& name : names) {
        const auto* unit = CPrototypeDatabase::GetInstance()->GetPrototypeAs<CPrototypeUnit>(name.c_str());
        ASSERT_NE(unit, nullptr) << name;
        if (auto found = cheapest.find(unit->GetUnitTypeName()); found != cheapest.end()) {
            found->second = std::min(found->second, unit->GetPrice());
        }
    }
    std::map<std::string, int> members;
    for (CUnitCommander* stack : Stacks(m_game.Human())) {
        if (stack->GetTile() != nullptr) {
            // Counts members, not stacks, and only of stacks that stand on a tile.
            members[stack->GetPrototype()->GetUnitTypeName()] += static_cast<int>(stack->GetMembers().size());
        }
    }
    int cost = 0;
    for (const auto& [type, price] : cheapest) {
        // A type still at INT_MAX had no unit in the list, and multiplying that value below could
        // overflow.
        ASSERT_NE(price, INT_MAX) << type;
        // Tops each type up to five members. With 3 present at a price of 500 this adds 2 * 500 =
        // 1000; with 7 present, max turns -2 into 0, so a surplus never lowers the cost. A type
        // absent from the map counts as 0 members.
        cost += std::max(0, 5 - members[type]) * price;
    }
    EXPECT_LE(cost, 20000);

    std::vector<CCity*> cities;
    m_game.World().GetCities(cities);
    ASSERT_FALSE(cities.empty());
    for (const CCity* city : cities) {
        // Compares with the human only, so a city without an owner passes as well.
        EXPECT_NE(city->GetOwner(), &m_game.Human()) << city->GetName();
        bool enterable = false;
        for (const SCityTile& record : city->GetTiles()) {
            // One tile with known terrain other than water and no unit on it is enough for the
            // city.
            enterable = enterable || (record.tile && record.tile->GetTerrain() &&
                                      record.tile->GetTerrain()->GetName() != "water" && !record.tile->GetUnit());
        }
        EXPECT_TRUE(enterable) << city->GetName() << " has no free land tile to capture";
    }
}

} // namespace
