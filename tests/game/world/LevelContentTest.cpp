// The installation's levels, as the build compiled them: read and resolved by
// the game's reader, with the geometry the pictures follow and what the
// campaign's first mission and the tutorial scripts expect to find.
#include "game/prototypes/CPrototypeDatabase.h"
#include "game/prototypes/CPrototypeTerrain.h"
#include "game/prototypes/CPrototypeUnit.h"
#include "game/world/level/CLevelFileReader.h"
#include "game/world/level/CLevelFileResolver.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

using Korvath::Game::CLevelFileReader;
using Korvath::Game::CLevelFileResolver;
using Korvath::Game::SLevelContent;
using Korvath::Game::SLevelFile;
using Korvath::Game::SLevelTile;
using Korvath::Prototypes::CPrototypeDatabase;

namespace {

// Each name gives both the level path in Load and the expected picture path. A name added here is
// covered by the geometry test only; the other tests name their level themselves.
const char* const LevelNames[] = {"level_1", "level_Tutorial01", "level_Tutorial02", "level_Tutorial03"};

// A stack with its position. The tile points into the SLevelContent it was taken from, so that
// content must outlive the list and must not have its tiles changed meanwhile.
struct SPlacedUnit {
    int column;
    int row;
    const SLevelTile* tile;

    // Follows tile->unit without a check; Units lists only tiles that have one.
    const std::string& Name() const { return tile->unit->GetName(); }
    const std::string& Type() const { return tile->unit->GetUnitTypeName(); }
    bool IsBuilding() const { return Type() == "building"; }
};

// The prototypes are loaded once for the suite. The levels hold pointers into that database, so a
// level must not be kept beyond TearDownTestSuite.
class LevelContentTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        ASSERT_TRUE(CPrototypeDatabase::CreateInstance().Load(KV_GAME_DIR "/data/prototypes/"));
    }
    static void TearDownTestSuite() { CPrototypeDatabase::DestroyInstance(); }

    static const CPrototypeDatabase& Database() { return *CPrototypeDatabase::GetInstance(); }

    // Uses EXPECT because the ASSERT macros return without a value and do not compile in a
    // function that returns one. After a failed read the caller therefore goes on with whatever
    // content there is, and its own checks may fail as well.
    static SLevelContent Load(const std::string& name)
    {
        // KV_GAME_DIR has to be a string literal, since it is joined to the next literal at
        // compile time.
        const std::string path = KV_GAME_DIR "/data/levels/" + name + ".lvl";
        SLevelFile level;
        SLevelContent content;
        std::string error;
        EXPECT_TRUE(CLevelFileReader::ReadFile(path, level, error)) << error << " (is the installation built?)";
        EXPECT_TRUE(CLevelFileResolver::Resolve(level, Database(), content, error)) << error;
        return content;
    }

    // Goes through the map row by row and left to right, so the list is sorted by row, then by
    // column. The second tutorial's test needs this order to find the last truck.
    static std::vector<SPlacedUnit> Units(const SLevelContent& level, int owner)
    {
        std::vector<SPlacedUnit> units;
        for (int row = 0; row < level.rows; ++row) {
            for (int column = 0; column < level.columns; ++column) {
                const SLevelTile& tile = level.Tile(column, row);
                if (tile.unit != nullptr && tile.owner == owner) {
                    units.push_back({column, row, &tile});
                }
            }
        }
        return units;
    }

    // Takes a std::function so that lambdas with and without captures can both be passed.
    static int Count(const std::vector<SPlacedUnit>& units, const std::function<bool(const SPlacedUnit&)>& test)
    {
        int count = 0;
        for (const SPlacedUnit& unit : units) {
            count += test(unit) ? 1 : 0;
        }
        return count;
    }

    // City index -> its tiles.
    static std::map<int, int> CityTiles(const SLevelContent& level)
    {
        std::map<int, int> tiles;
        for (const SLevelTile& tile : level.tiles) {
            // Index 0 stands for no city and is left out. Tiles with the indices 0, 4, 4 and 7
            // give {4: 2, 7: 1}.
            if (tile.cityIndex != 0) {
                ++tiles[tile.cityIndex];
            }
        }
        return tiles;
    }
};

} // namespace

TEST_F(LevelContentTest, EveryLevelLoadsWithThePicturesGeometry)
{
    for (const char* name : LevelNames) {
        // Adds the level's name to each failure in this pass of the loop.
        SCOPED_TRACE(name);
        const SLevelContent level = Load(name);
        EXPECT_EQ(level.version, 6);
        EXPECT_EQ(level.picture, std::string("data/levels/") + name + ".png");
        // Exact comparison of floats works here because 64, 36 and 18 have exact binary
        // representations.
        EXPECT_EQ(level.tileWidth, 64.0f);
        EXPECT_EQ(level.sideHeight, 36.0f);
        EXPECT_EQ(level.capHeight, 18.0f);
        EXPECT_EQ(level.yOffset, level.sideHeight / 2.0f);
        // The picture (blocked row and column included) must fill the screen.
        EXPECT_GE(level.tileWidth * static_cast<float>(level.columns + 1), 1920.0f);
        // With the sizes checked above this is 18 + 18 + 36 + 54 * rows. 18 rows give 1044 and are
        // too few, 19 give 1098. In the same way the width check needs at least 29 columns, as 64
        // * 30 = 1920.
        const float height = level.yOffset + level.sideHeight / 2.0f + 2.0f * level.capHeight +
                             (level.sideHeight + level.capHeight) * static_cast<float>(level.rows);
        EXPECT_GE(height, 1080.0f);
        // Without a movable stack the human loses at the first turn end.
        EXPECT_GT(Count(Units(level, 0), [](const SPlacedUnit& u) { return u.tile->unit->GetRange() > 0.0f; }), 0);
    }
}

TEST_F(LevelContentTest, FirstMissionHasBothSidesCitiesAndBridges)
{
    const SLevelContent level = Load("level_1");
    const std::vector<SPlacedUnit> human = Units(level, 0);
    const std::vector<SPlacedUnit> opponent = Units(level, 1);
    // Exactly one stack of three; tank stacks of other sizes may stand beside it.
    EXPECT_EQ(Count(human, [](const SPlacedUnit& u) { return u.Type() == "tank" && u.tile->stackSize == 3; }), 1);
    for (const char* type : {"infantry", "artillery", "special_truck"}) {
        EXPECT_GT(Count(human, [&](const SPlacedUnit& u) { return u.Type() == type; }), 0) << type;
    }
    // The test for empty cargo must come first, as front() on an empty vector is undefined. Only
    // the first unit of the cargo is looked at.
    EXPECT_GT(Count(human,
                    [](const SPlacedUnit& u) {
                        return !u.tile->cargo.empty() && u.tile->cargo.front()->GetUnitTypeName() == "infantry";
                    }),
              0);
    // A place counts if the database lists it by name as a buying place, it cannot move (range 0)
    // and it has container rules. Each side needs at least one.
    const auto buyingPlace = [&](const SPlacedUnit& u) {
        return Database().GetBuyingPlace(u.Name()) != nullptr && u.tile->unit->GetRange() == 0.0f &&
               u.tile->unit->GetContainerRules() != nullptr;
    };
    EXPECT_GT(Count(human, buyingPlace), 0);
    EXPECT_GT(Count(opponent, buyingPlace), 0);
    EXPECT_GT(
        Count(opponent, [](const SPlacedUnit& u) { return !u.tile->unit->GetWeapons().empty() && !u.IsBuilding(); }),
        0);
    // Exactly one of each. Names are compared with case, so "Infantry_ger_saboteur01" needs its
    // capital letter.
    for (const char* name :
         {"truck_ger_Fuel", "truck_ger_Ammunition", "truck_ger_construction", "Infantry_ger_saboteur01"}) {
        EXPECT_EQ(Count(opponent, [&](const SPlacedUnit& u) { return u.Name() == name; }), 1) << name;
    }

    // Counts tiles that carry a bridge, so two neighbouring bridge tiles are enough.
    int bridges = 0;
    for (const SLevelTile& tile : level.tiles) {
        bridges += tile.bridge != nullptr ? 1 : 0;
    }
    EXPECT_GE(bridges, 2);

    // The owners come from the database and not from the level file. Comparing whole sets demands
    // that unowned cities (-1) and cities of both sides occur, and that no other owner does.
    std::set<int> owners;
    bool neutralOfThree = false;
    for (const auto& [city, tiles] : CityTiles(level)) {
        const int owner = Database().GetInitialOwner(city);
        owners.insert(owner);
        // Once true it stays true, so one unowned city of exactly three tiles is enough, whatever
        // cities follow.
        neutralOfThree = neutralOfThree || (owner == -1 && tiles == 3);
    }
    EXPECT_EQ(owners, (std::set<int>{-1, 0, 1}));
    EXPECT_TRUE(neutralOfThree);
}

TEST_F(LevelContentTest, TutorialOneHasWhatItsPhasesUse)
{
    const SLevelContent level = Load("level_Tutorial01");
    const std::vector<SPlacedUnit> own = Units(level, 0);
    EXPECT_GT(Count(own, [](const SPlacedUnit& u) { return u.Type() == "infantry"; }), 0);
    EXPECT_GT(Count(own, [](const SPlacedUnit& u) { return u.Type() == "tank"; }), 0);
    EXPECT_GT(Count(own, [](const SPlacedUnit& u) { return u.Type() == "special_truck"; }), 0);
    EXPECT_EQ(Count(own, [](const SPlacedUnit& u) { return u.Name() == "Building_infatrybunker"; }), 1);
    // Counts cargo stacks and not units, so a depot with several units of one kind can still hold
    // one stack. A second depot with other cargo would not fail the check.
    EXPECT_EQ(Count(own,
                    [](const SPlacedUnit& u) {
                        return u.Name() == "Building_usa_Fueldepot" &&
                               CLevelFileResolver::CountCargoStacks(u.tile->cargo) == 1;
                    }),
              1);
}

TEST_F(LevelContentTest, TutorialTwoPlacesItsPhasesByRow)
{
    const SLevelContent level = Load("level_Tutorial02");
    // Rows count from 0, so 51 rows are the fewest that contain row 50, where the southern part
    // begins.
    ASSERT_GE(level.rows, 51);
    const std::vector<SPlacedUnit> own = Units(level, 0);
    const std::vector<SPlacedUnit> enemy = Units(level, 1);
    const auto south = [](const SPlacedUnit& u) { return u.row >= 50; };
    EXPECT_GT(Count(own, [&](const SPlacedUnit& u) { return south(u) && u.tile->unit->GetRange() > 0.0f; }), 0);
    EXPECT_GT(Count(own, [&](const SPlacedUnit& u) { return south(u) && u.Type() == "artillery"; }), 0);
    for (const char* name : {"Building_usa_Watchtower", "Building_Airfield_usa"}) {
        EXPECT_EQ(Count(own, [&](const SPlacedUnit& u) { return !south(u) && u.Name() == name; }), 1) << name;
    }
    // The size is checked before cargo[0] is read, so a barracks with an empty hold is simply not
    // counted.
    EXPECT_EQ(Count(own,
                    [&](const SPlacedUnit& u) {
                        return !south(u) && u.Name() == "Building_Barraks_usa" && u.tile->cargo.size() == 1 &&
                               u.tile->cargo[0]->GetName() == "infantry_usa_saboteur01";
                    }),
              1);
    EXPECT_GT(Count(own, [&](const SPlacedUnit& u) { return !south(u) && u.Type() == "aerial"; }), 0);

    // The last special truck: the tile one column right and one row down is
    // free land for the artillery the tutorial supplies.
    const SPlacedUnit* truck = nullptr;
    // Runs on without a break, so the pointer ends on the last truck in row order: of trucks on
    // (9, 3) and (2, 40) it keeps the second. It points into own, which must not change while it
    // is in use.
    for (const SPlacedUnit& unit : own) {
        truck = unit.Type() == "special_truck" ? &unit : truck;
    }
    // These must be fatal: the code below follows the pointer and asks for the tile at column + 1
    // and row + 1, which has to be on the map.
    ASSERT_NE(truck, nullptr);
    ASSERT_LT(truck->column + 1, level.columns);
    ASSERT_LT(truck->row + 1, level.rows);
    const SLevelTile& free = level.Tile(truck->column + 1, truck->row + 1);
    EXPECT_EQ(free.unit, nullptr);
    EXPECT_GE(free.terrain->GetCosts(-1).movement, 0.0f);

    EXPECT_GT(Count(enemy, south), 0);
    // The enemy is split into rows 0 to 30, 31 to 49 and 50 onwards. The two northern bands need a
    // unit that is not a building, while in the south a building is enough.
    EXPECT_GT(Count(enemy, [](const SPlacedUnit& u) { return u.row >= 31 && u.row < 50 && !u.IsBuilding(); }), 0);
    EXPECT_GT(Count(enemy, [](const SPlacedUnit& u) { return u.row < 31 && !u.IsBuilding(); }), 0);
    // Looks for an enemy building north of row 50 whose capture rule has at least one override.
    // The rules are null for units without a hold, so that test comes before their use.
    EXPECT_GT(Count(enemy,
                    [](const SPlacedUnit& u) {
                        const auto* hold = u.tile->unit->GetContainerRules();
                        return u.row < 50 && u.IsBuilding() && hold != nullptr &&
                               !hold->canBeCaptured.overrides.empty();
                    }),
              0);
}

TEST_F(LevelContentTest, TutorialThreeHasPlacesToBuyAndCitiesToTake)
{
    const SLevelContent level = Load("level_Tutorial03");
    const std::vector<SPlacedUnit> own = Units(level, 0);
    for (const char* name : {"Building_Barraks_usa", "Building_Airfield_usa"}) {
        EXPECT_EQ(Count(own, [&](const SPlacedUnit& u) { return u.Name() == name; }), 1) << name;
    }
    // rfind with position 0 tries only the start of the name, so this is a prefix test that
    // accepts a carrier with any ending.
    EXPECT_EQ(Count(own, [](const SPlacedUnit& u) { return u.Name().rfind("ship_usa_carrier", 0) == 0; }), 1);
    const std::map<int, int> cities = CityTiles(level);
    // Without this check a level that has no cities would pass, as the loop below would never run.
    EXPECT_FALSE(cities.empty());
    for (const auto& [city, tiles] : cities) {
        // The message is built only on failure, so the city's mapping is not looked up for cities
        // that pass.
        EXPECT_NE(Database().GetInitialOwner(city), 0) << Database().GetCityMapping(city)->name;
    }
}
