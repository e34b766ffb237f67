/*
 * Checks what a grid tile reports about visibility and move cost. The visibility tests take tiles
 * through viewers coming and going and through archive files, where a helper reads the stored ids
 * directly so that the written form is tested apart from loading. The cost test uses a fixture
 * that loads the prototype database once for its suite, since units, terrain and the bridge are
 * looked up there by name. Player ids come from a shared counter, so the tests that create players
 * reset it first.
 */
#include "game/world/CGridTile.h"

#include "engine/archive/CArchive.h"
#include "game/prototypes/CPrototypeBridge.h"
#include "game/prototypes/CPrototypeDatabase.h"
#include "game/prototypes/CPrototypeTerrain.h"
#include "game/prototypes/CPrototypeUnit.h"
#include "game/world/CPlayer.h"
#include "tests/support/CTempFolder.h"
#include "tests/support/game/CNoArchiveWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using Korvath::Game::CGridTile;
using Korvath::Game::CPlayer;
using Korvath::Prototypes::CPrototypeBridge;
using Korvath::Prototypes::CPrototypeDatabase;
using Korvath::Prototypes::CPrototypeTerrain;
using Korvath::Prototypes::CPrototypeUnit;

namespace {

// The demo prototype set of the installation's sources.
class CGridTileCostTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        ASSERT_TRUE(CPrototypeDatabase::CreateInstance().Load(KV_SOURCE_DIR "/content/data/prototypes/"));
    }
    static void TearDownTestSuite() { CPrototypeDatabase::DestroyInstance(); }

    static const CPrototypeDatabase& Database() { return *CPrototypeDatabase::GetInstance(); }
    static const CPrototypeTerrain* Terrain(const char* name)
    {
        return Database().GetPrototypeAs<CPrototypeTerrain>(name);
    }
    static const CPrototypeUnit* Unit(const char* name) { return Database().GetPrototypeAs<CPrototypeUnit>(name); }
};

// The player ids of a tile's visibility as a save holds them.
std::vector<int> SavedVisibilityIds(const std::string& path, Support::CNoArchiveWorld& world)
{
    // Opened without a version, the archive reads, so the Serialize calls below fill their
    // arguments. The constructor that takes CArchive::Version writes instead.
    CArchive archive(path.c_str(), world);
    unsigned count = 0;
    // The count comes first and sizes the vector. Reading in another order would take an id for
    // the count.
    archive.SerializeUInt(count);
    std::vector<int> ids(count);
    for (int& id : ids) {
        archive.SerializeInt(id);
    }
    // ASSERT_TRUE returns without a value and would not compile in a function that returns a
    // vector, so this has to be an EXPECT.
    EXPECT_TRUE(archive.Close());
    return ids;
}

} // namespace

TEST(CGridTileTest, ViewersMakeATileVisibleThenExplored)
{
    CPlayer::ResetIdCounter();
    CPlayer player(0);
    CPlayer other(1);
    CGridTile tile(3, 4);
    EXPECT_EQ(tile.GetVisibility(&player), CGridTile::Unknown);

    // Viewers are counted per player. Two added and one removed leave a count of 1, which keeps
    // the tile visible.
    tile.AddViewer(&player);
    tile.AddViewer(&player);
    tile.RemoveViewer(&player);
    EXPECT_EQ(tile.GetVisibility(&player), CGridTile::Visible);
    EXPECT_EQ(tile.GetViewerCount(&player), 1);
    // Marking a tile that is in view as explored must not lower it from Visible. It shows as
    // Explored only once the last viewer has gone.
    tile.MarkExplored(&player);
    EXPECT_EQ(tile.GetVisibility(&player), CGridTile::Visible);
    tile.RemoveViewer(&player);
    EXPECT_EQ(tile.GetVisibility(&player), CGridTile::Explored);
    // A removal without a viewer left changes nothing and never goes below 0.
    tile.RemoveViewer(&player);
    EXPECT_EQ(tile.GetViewerCount(&player), 0);
    EXPECT_EQ(tile.GetVisibility(&other), CGridTile::Unknown);

    // Add, add, remove, remove: three changes; the explore and the extra
    // removal are none.
    EXPECT_EQ(player.GetChangedTiles(), (std::vector<CGridTile*>{&tile, &tile, &tile}));
    // This player never had a viewer here, so the first mark changes Unknown to Explored and is
    // recorded. The second finds nothing to change, which leaves one entry.
    tile.MarkExplored(&other);
    tile.MarkExplored(&other);
    EXPECT_EQ(tile.GetVisibility(&other), CGridTile::Explored);
    EXPECT_EQ(other.GetChangedTiles().size(), 1u);

    // A null player is accepted by all three changing calls and leaves no state behind.
    tile.AddViewer(nullptr);
    tile.RemoveViewer(nullptr);
    tile.MarkExplored(nullptr);
    EXPECT_EQ(tile.GetVisibility(nullptr), CGridTile::Unknown);
}

TEST(CGridTileTest, VisibilityRoundTripLeavesExploredTilesInIdOrder)
{
    Support::CTempFolder folder;
    const std::string path = folder / "tile.sav";
    Support::CNoArchiveWorld world;
    CPlayer::ResetIdCounter();
    std::vector<std::unique_ptr<CPlayer>> players;
    // Eight players created after the reset get ids 0 to 7, so the index in the vector is also the
    // id.
    for (int i = 0; i < 8; ++i) {
        players.push_back(std::make_unique<CPlayer>(i % 2));
    }
    CPlayer& p0 = *players[0];
    CPlayer& p3 = *players[3];
    CPlayer& p7 = *players[7];
    CGridTile tile(0, 0);
    // The players are entered in the order 7, 0, 3, so the sorted ids in the file cannot come from
    // the order of insertion.
    tile.AddViewer(&p7);
    tile.MarkExplored(&p0);
    tile.AddViewer(&p3);
    {
        CArchive archive(path.c_str(), CArchive::Version, world);
        tile.SerializeVisibility(archive);
        ASSERT_TRUE(archive.Close());
    }
    EXPECT_EQ(SavedVisibilityIds(path, world), (std::vector<int>{0, 3, 7}));
    CGridTile loaded(0, 0);
    // This viewer is there to be overwritten: after loading, the count for p0 must be 0, so
    // reading replaces the old state instead of adding to it.
    loaded.AddViewer(&p0);
    {
        CArchive archive(path.c_str(), world);
        loaded.SerializeVisibility(archive);
        ASSERT_TRUE(archive.Close());
    }
    // p3 and p7 were Visible when saved and p0 only Explored. The file holds bare ids, so all
    // three come back as Explored without viewers.
    for (const CPlayer* player : {&p0, &p3, &p7}) {
        EXPECT_EQ(loaded.GetVisibility(player), CGridTile::Explored);
        EXPECT_EQ(loaded.GetViewerCount(player), 0);
    }
}

// A save may name any player id: negative ones, the first few that the tile
// keeps itself and larger ones must all load and be written back in order.
TEST(CGridTileTest, VisibilityOfEveryPlayerIdSurvivesASave)
{
    Support::CTempFolder folder;
    const std::string path = folder / "tile.sav";
    Support::CNoArchiveWorld world;
    {
        CArchive archive(path.c_str(), CArchive::Version, world);
        // The record is written by hand, count first, with the ids unsorted and one negative,
        // which players created here would not produce.
        unsigned count = 4;
        archive.SerializeUInt(count);
        for (int id : {9, -5, 2, 0}) {
            archive.SerializeInt(id);
        }
        ASSERT_TRUE(archive.Close());
    }
    CGridTile tile(0, 0);
    {
        CArchive archive(path.c_str(), world);
        tile.SerializeVisibility(archive);
        ASSERT_TRUE(archive.Close());
    }
    // The list mixes saved ids with their neighbours, such as -6 beside -5 and 10 beside 9, so an
    // id stored in the wrong place would show up.
    for (int id : {-6, -5, -1, 0, 1, 2, 3, 4, 9, 10}) {
        const bool seen = id == -5 || id == 0 || id == 2 || id == 9;
        EXPECT_EQ(tile.GetVisibilityOfId(id), seen ? CGridTile::Explored : CGridTile::Unknown) << id;
    }
    {
        CArchive archive(path.c_str(), CArchive::Version, world);
        tile.SerializeVisibility(archive);
        ASSERT_TRUE(archive.Close());
    }
    // Read as 9, -5, 2, 0 and written back ascending, with the negative id first.
    EXPECT_EQ(SavedVisibilityIds(path, world), (std::vector<int>{-5, 0, 2, 9}));
}

TEST_F(CGridTileCostTest, MoveCostFromTerrainCityBridgeAndRoad)
{
    const CPrototypeUnit* infantry = Unit("infantry_usa_infanterie01");
    const CPrototypeUnit* tank = Unit("tank_usa_lighttank02");
    const CPrototypeUnit* ship = Unit("ship_usa_transport01");
    const int road = Database().GetRoadId("road");
    ASSERT_NE(infantry, nullptr);
    ASSERT_NE(tank, nullptr);
    ASSERT_NE(ship, nullptr);
    // Id 0 stands for no road, as the reset further down uses it, so a real road must have a
    // positive id.
    ASSERT_GT(road, 0);

    CGridTile tile(0, 0);
    // A negative cost means that the unit cannot enter.
    EXPECT_LT(tile.GetMoveCost(infantry), 0.0f); // no terrain yet
    tile.SetTerrain(Terrain("forest"));
    EXPECT_EQ(tile.GetMoveCost(tank), 3.0f);
    tile.SetRoadId(road);
    // The road halves the terrain cost: 3.0 * 0.5 = 1.5.
    EXPECT_EQ(tile.GetMoveCost(tank), 1.5f);

    // Any city tile costs the road factor alone.
    tile.SetCityIndex(1);
    // The 3.0 of the forest no longer counts, which leaves 0.5 with the road and 1.0 once it is
    // removed.
    EXPECT_EQ(tile.GetMoveCost(tank), 0.5f);
    tile.SetRoadId(0);
    EXPECT_EQ(tile.GetMoveCost(tank), 1.0f);

    CGridTile river(1, 0);
    river.SetTerrain(Terrain("water"));
    EXPECT_LT(river.GetMoveCost(infantry), 0.0f);
    const CPrototypeBridge* bridge = Database().GetPrototypeAs<CPrototypeBridge>("bridge_wood");
    ASSERT_NE(bridge, nullptr);
    // Any non-null marker will do: the tile never looks into the bridge object.
    auto* const bridgeObject = reinterpret_cast<Korvath::Game::CBridge*>(&river);
    river.SetBridge(bridgeObject, bridge);
    EXPECT_EQ(river.GetBridge(), bridgeObject);
    EXPECT_EQ(river.GetMoveCost(infantry), 1.0f);
    EXPECT_EQ(river.GetMoveCost(ship), 1.0f); // the river carries ships itself
    river.SetRoadId(road);
    EXPECT_EQ(river.GetMoveCost(infantry), 0.5f);
    // With the bridge broken the water decides again, and the road that is still set does not
    // help.
    river.SetBridgeIntact(false);
    EXPECT_LT(river.GetMoveCost(infantry), 0.0f);
    // Made intact again first, so the next refusal can only come from the missing bridge.
    river.SetBridgeIntact(true);
    river.SetBridge(nullptr, nullptr);
    EXPECT_LT(river.GetMoveCost(infantry), 0.0f);
}
