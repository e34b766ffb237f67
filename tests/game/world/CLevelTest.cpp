#include "game/world/level/CLevel.h"

#include "game/prototypes/CPrototypeTerrain.h"
#include "game/prototypes/CPrototypeUnit.h"
#include "game/world/CEventManager.h"
#include "game/world/CGameWorld.h"
#include "game/world/CGrid.h"
#include "game/world/CGridTile.h"
#include "game/world/IListener.h"
#include "game/world/level/CLevelFileReader.h"
#include "game/world/level/CLevelFileWriter.h"
#include "tests/game/world/CWorldFixture.h"
#include "tests/support/CTempFolder.h"

#include <gtest/gtest.h>

namespace {

using Korvath::Game::CGridTile;
using Korvath::Game::CLevel;

class CLevelTest : public WorldTest::CWorldFixture {
protected:
    void SetUp() override
    {
        // The base comes first because it creates the world that AddPlayers fills. The players
        // must exist before a level is loaded, since its stacks name their owners by number.
        CWorldFixture::SetUp();
        AddPlayers();
        WriteLevel(folder / "level.lvl");
    }

    // Google Test builds a new fixture object for each test, so no two tests share this folder
    // object.
    Support::CTempFolder folder;
};

TEST_F(CLevelTest, BuildsALargerGridWithTheAddedRowAndColumnBlocked)
{
    ASSERT_TRUE(World().LoadLevelFile((folder / "level.lvl").c_str()));
    const CLevel& level = *World().GetLevel();
    EXPECT_EQ(level.GetFileName(), folder / "level.lvl");
    EXPECT_EQ(level.GetPicture(), "data/levels/test.png");
    ASSERT_NE(level.GetGrid(), nullptr);
    // The file is 4 by 3 and the grid 5 by 4, so column 4 and row 3 are the added ones. Tile (3,
    // 2) is the last one stored in the file and keeps its grass.
    EXPECT_EQ(level.GetGrid()->GetColumns(), 5);
    EXPECT_EQ(level.GetGrid()->GetRows(), 4);
    EXPECT_EQ(level.GetGrid()->GetTile(4, 0)->GetTerrain()->GetName(), "blocked_terrain");
    EXPECT_EQ(level.GetGrid()->GetTile(0, 3)->GetTerrain()->GetName(), "blocked_terrain");
    EXPECT_EQ(level.GetGrid()->GetTile(3, 2)->GetTerrain()->GetName(), "grass");
    EXPECT_GT(level.GetGrid()->GetTile(1, 0)->GetRoadId(), 0);
    // Kesselheim is the second city in the file, so the 3 does not come from its place there.
    EXPECT_EQ(level.GetGrid()->GetTile(2, 1)->GetCityIndex(), 3); // Kesselheim in mappings.xml
}

TEST_F(CLevelTest, PlacesEachCityOnceWithItsOwnerAndTheStacksAsStored)
{
    ASSERT_TRUE(World().LoadLevelFile((folder / "level.lvl").c_str()));
    const Korvath::Game::CGrid& grid = *World().GetLevel()->GetGrid();
    // Altenbruck covers two tiles but must give one object that holds both, so three city tiles
    // make two cities.
    ASSERT_EQ(objects.cities.size(), 2u);
    EXPECT_EQ(objects.cities[0]->GetName(), "ID_CITY_Altenbruck");
    EXPECT_EQ(objects.cities[0]->tiles, (std::vector<CGridTile*>{grid.GetTile(0, 0), grid.GetTile(1, 0)}));
    EXPECT_EQ(objects.cities[0]->GetOwner(), human);
    EXPECT_EQ(objects.cities[1]->GetOwner(), nullptr);
    EXPECT_EQ(objects.bridgeTiles, (std::vector<CGridTile*>{grid.GetTile(3, 2)}));
    // Tiles are taken row by row: the infantry on (3, 0) comes before the tanks on (0, 1), which
    // puts the tanks at index 1.
    ASSERT_EQ(objects.stacks.size(), 2u);
    const Support::CStandInStack& tanks = *objects.stacks[1];
    EXPECT_EQ(tanks.GetTile(), grid.GetTile(0, 1));
    EXPECT_EQ(tanks.GetOwner(), human);
    EXPECT_EQ(tanks.members, 3);
    EXPECT_EQ(tanks.facing, 4);
    EXPECT_EQ(objects.stacks[0]->GetOwner(), opponent);
    // In file order: row 0 Altenbruck and the German infantry, row 1 the
    // tanks and Kesselheim, row 2 the bridge.
    std::vector<int> types;
    for (const auto& [id, object] : World().GetObjects()) {
        types.push_back(object->GetType());
    }
    // Type 3 is a city, 1 a stack and 4 the bridge. The second tile of Altenbruck adds no entry.
    EXPECT_EQ(types, (std::vector<int>{3, 1, 1, 3, 4}));
    // The level's unit list holds the two stacks only, not the cities or the bridge.
    EXPECT_EQ(World().GetLevel()->GetUnits().size(), 2u);
}

TEST_F(CLevelTest, StacksStandOnTheTileCentreRaisedByRowExceptInTheOlderLayout)
{
    Korvath::Game::SLevelFile file;
    std::string error;
    // The level is read once and written again with only the version changed, so a difference
    // between the passes comes from the layout alone.
    ASSERT_TRUE(Korvath::Game::CLevelFileReader::ReadFile(folder / "level.lvl", file, error)) << error;
    for (const int version : {Korvath::Game::SLevelFile::OlderLayout, 6}) {
        file.version = version;
        ASSERT_TRUE(Korvath::Game::CLevelFileWriter::WriteFile(folder / "copy.lvl", file, error)) << error;
        // The factory adds to this list, so without clearing it index 1 would still be the tanks
        // of the first pass.
        objects.stacks.clear();
        ASSERT_TRUE(World().LoadLevelFile((folder / "copy.lvl").c_str())) << World().GetLoadError();
        const Support::CStandInStack* tanks = objects.stacks.at(1);
        float x = 0.0f;
        float y = 0.0f;
        World().GetLevel()->GetGrid()->GetTileCenter(0, 1, &x, &y);
        EXPECT_EQ(tanks->x, x);
        EXPECT_EQ(tanks->y, y);
        // The tanks stand in row 1, which gives a z of -1 in version 6. The older layout leaves z
        // at 0.
        EXPECT_EQ(tanks->z, version == 6 ? -1.0f : 0.0f) << version;
    }
}

// Refuses every stack, as a carrier that cannot take its cargo would.
class CRefusingFactory final : public Korvath::Game::ILevelObjectFactory {
public:
    // Only a reference is kept, so the inner factory must outlive this one.
    explicit CRefusingFactory(Support::CStandInObjectFactory& inner)
        : m_inner(inner)
    {}
    // Bridges and cities are passed on unchanged, so a load fails on the stacks and on nothing
    // before them.
    void CreateBridge(CLevel& level, CGridTile& tile, const Korvath::Prototypes::CPrototypeBridge& prototype,
                      int frame) override
    {
        m_inner.CreateBridge(level, tile, prototype, frame);
    }
    Korvath::Game::IWorldCity* CreateCity(CLevel& level, const std::string& name,
                                          const Korvath::Prototypes::CPrototypeCity* type) override
    {
        return m_inner.CreateCity(level, name, type);
    }
    // Returning false is how a factory reports that a stack cannot be placed.
    bool CreateUnits(CLevel&, const Korvath::Game::SUnitPlacement&) override { return false; }

private:
    Support::CStandInObjectFactory& m_inner;
};

TEST_F(CLevelTest, AStackThatCannotBePlacedRefusesTheLevelAndLeavesNothing)
{
    // The services are handed over when the world is created, so the one from SetUp has to be
    // replaced to use another factory.
    Korvath::Game::CGameWorld::DestroyInstance();
    CRefusingFactory refusing(objects);
    Korvath::Game::SWorldServices services;
    services.levelObjects = &refusing;
    Korvath::Game::CGameWorld::CreateInstance(services);
    EXPECT_FALSE(World().LoadLevelFile((folder / "level.lvl").c_str()));
    // The first stack in file order is the infantry on (3, 0), so the error names that tile and
    // not (0, 1).
    EXPECT_NE(World().GetLoadError().find("tile (3, 0)"), std::string::npos) << World().GetLoadError();
    EXPECT_EQ(World().GetLevel(), nullptr);
    // Altenbruck lies ahead of that stack in the file, so an empty map shows that objects already
    // built are removed as well.
    EXPECT_TRUE(World().GetObjects().empty());
}

TEST_F(CLevelTest, ADamagedFileIsRefused)
{
    const std::string bytes = folder.ReadFile("level.lvl");
    // Half of the bytes keeps the start of the file intact, so reading begins normally and then
    // runs out of data.
    folder.WriteFile("short.lvl", bytes.substr(0, bytes.size() / 2));
    EXPECT_FALSE(World().LoadLevelFile((folder / "short.lvl").c_str()));
    EXPECT_FALSE(World().GetLoadError().empty());
    EXPECT_TRUE(World().GetObjects().empty());
}

// Records the container events the level posts.
class CContainerListener final : public Korvath::Game::IListener {
public:
    bool OnGameEvent(Korvath::Game::SGameEvent* event) override
    {
        types.push_back(event->type);
        return true;
    }
    bool AfterGameEvent(Korvath::Game::SGameEvent*) override { return true; }
    std::vector<int> types;
};

TEST_F(CLevelTest, StacksEnteringAndLeavingContainersPostTheirEvents)
{
    CLevel level;
    CContainerListener listener;
    Korvath::Game::CEventManager::GetInstance()->AddListener(&listener);
    Support::CStandInStack* stack = Stack("infantry_usa_infanterie01", human);
    level.RemoveUnit(stack); // not on the map: nothing
    // Four calls follow, yet only two events are expected, so registering, removing, adding and
    // unregistering do not all post one.
    level.RegisterUnit(stack);
    level.RemoveUnit(stack);
    level.AddUnit(stack);
    level.UnregisterUnit(stack);
    EXPECT_EQ(listener.types, (std::vector<int>{102, 109}));
    EXPECT_TRUE(level.GetUnits().empty());
}

TEST_F(CLevelTest, TheTurnEndClearsEveryReservation)
{
    ASSERT_TRUE(World().LoadLevelFile((folder / "level.lvl").c_str()));
    const Korvath::Game::CGrid& grid = *World().GetLevel()->GetGrid();
    grid.GetTile(2, 2)->SetReserved(true);
    // Tile (4, 3) is the corner of the added row and column, so the clearing has to reach beyond
    // the tiles stored in the file.
    grid.GetTile(4, 3)->SetReserved(true);
    World().GetLevel()->OnTurnEnd();
    EXPECT_FALSE(grid.GetTile(2, 2)->IsReserved());
    EXPECT_FALSE(grid.GetTile(4, 3)->IsReserved());
}

} // namespace
