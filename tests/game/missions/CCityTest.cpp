// Cities: capture of each tile by an enemy that stays, the hand-over of the
// whole city, the owner's sight, and the save round trip with the marker.
#include "engine/archive/CArchive.h"
#include "engine/xml/CXmlDocument.h"
#include "game/missions/CCity.h"
#include "game/missions/CSilentQuestMarker.h"
#include "game/prototypes/CLoadErrors.h"
#include "game/prototypes/CPrototypeCity.h"
#include "game/units/CUnitCommander.h"
#include "game/world/CGameWorld.h"
#include "game/world/CGrid.h"
#include "game/world/CGridTile.h"
#include "game/world/CPlayer.h"
#include "tests/support/game/missions/CMissionTestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

namespace MissionTests {
namespace {

using namespace Korvath::Game;
using Korvath::Prototypes::CLoadErrors;
using Korvath::Prototypes::CPrototypeCity;

// A city type needing that many turn ends to take a tile.
std::unique_ptr<CPrototypeCity> CityType(int roundsNeeded, int visualRange = 1)
{
    // Only the rounds and the sight vary between tests; the credits are fixed because no test here
    // reads them.
    const std::string text = "<citytype name=\"test_city\" visualrange=\"" + std::to_string(visualRange) +
                             "\"><credits tile=\"5\" owner=\"50\"/><capture rounds_needed=\"" +
                             std::to_string(roundsNeeded) + "\"/></citytype>";
    CXmlDocument xml;
    // These checks are not fatal because the fatal gtest assertions need a function that returns
    // void.
    EXPECT_TRUE(xml.ParseBuffer(text.c_str()));
    auto type = std::make_unique<CPrototypeCity>();
    CLoadErrors errors;
    type->LoadFromXml(xml, errors);
    EXPECT_TRUE(errors.IsEmpty()) << errors.GetText();
    return type;
}

const CSilentQuestMarker& Marker(const CCity& city)
{
    // The cast is unchecked, so it is valid only while the city's marker exists and is a
    // CSilentQuestMarker.
    return *static_cast<const CSilentQuestMarker*>(city.GetQuestMarker());
}

// Brennsdorf (a village: 2 rounds, sight 2) starts with the opponent, Sankt
// Ulrich (a village) with nobody.
class CityTest : public ::testing::Test {
protected:
    // A copy read from a save takes the saved id, and with it the place in
    // the registry; the original takes it back once the copy is gone, so
    // the level still deletes it.
    void Reregister() { CGameWorld::GetInstance()->RegisterObject(&brennsdorf); }

    // The order of the tiles matters: the first one listed becomes index 0 in GetTiles, and a
    // neutral city goes to whoever holds it. The world also has to come before the two references,
    // which are looked up in it.
    Support::CMissionTestWorld world{
        {{"ID_CITY_Brennsdorf", {{2, 2}, {3, 2}}}, {"ID_CITY_Sankt_Ulrich", {{5, 5}, {6, 5}, {5, 6}}}}};
    CCity& brennsdorf = *world.City("ID_CITY_Brennsdorf");
    CCity& ulrich = *world.City("ID_CITY_Sankt_Ulrich");
};

TEST_F(CityTest, LevelBuildsTheCityWithItsOwnerTilesSightAndMarker)
{
    ASSERT_EQ(brennsdorf.GetTileCount(), 2);
    EXPECT_EQ(brennsdorf.GetOwner(), world.enemy());
    EXPECT_EQ(brennsdorf.GetTileOwner(1), world.enemy());
    EXPECT_EQ(world.Tile(3, 2)->GetCity(), &brennsdorf);
    // Sight 2 around each tile: the owner sees (2, 4), the human knows the
    // city tiles only.
    EXPECT_EQ(world.Tile(2, 4)->GetVisibility(world.enemy()), CGridTile::Visible);
    EXPECT_EQ(world.Tile(2, 2)->GetVisibility(world.human()), CGridTile::Explored);
    EXPECT_EQ(world.Tile(2, 4)->GetVisibility(world.human()), CGridTile::Unknown);
    EXPECT_EQ(ulrich.GetOwner(), nullptr);

    float x2 = 0.0f, y2 = 0.0f, x3 = 0.0f, y3 = 0.0f;
    world.Grid().GetTileCenter(2, 2, &x2, &y2);
    world.Grid().GetTileCenter(3, 2, &x3, &y3);
    const CSilentQuestMarker& marker = Marker(brennsdorf);
    EXPECT_EQ(marker.GetSequence(), 0);
    EXPECT_TRUE(marker.IsAttached());
    // The marker sits at the mean of the tile centres. With centres at x 100 and 200 it would
    // stand at 150; both tiles lie in row 2, so the mean y is simply y2.
    EXPECT_FLOAT_EQ(marker.GetX(), (x2 + x3) / 2.0f);
    EXPECT_FLOAT_EQ(marker.GetY(), y2);
    EXPECT_FLOAT_EQ(marker.GetZ(), -100.0f);
    brennsdorf.ShowMissionTarget(false);
    EXPECT_FALSE(marker.IsVisible());
}

TEST_F(CityTest, EnemyTakesATileAfterRoundsNeededPlusOneTurnEnds)
{
    for (const int roundsNeeded : {1, 2}) {
        SCOPED_TRACE(roundsNeeded);
        // The city is given a bare pointer to this type, so the type is declared first and
        // destroyed after the city.
        const auto type = CityType(roundsNeeded);
        CCity city("ID_CITY_Test", type.get(), &world.Grid());
        city.AddTile(world.Tile(0, 0));
        city.SetOwner(world.enemy());
        CUnitCommander* stack = world.Place("infantry_usa_infanterie01", world.human(), 0, 0);

        city.OnTurnEnd(); // the capture starts
        EXPECT_EQ(city.GetTiles()[0].capturer, world.human());
        EXPECT_EQ(city.GetTiles()[0].roundsLeft, roundsNeeded);
        // With roundsNeeded 2, the first end starts the capture with 2 rounds left, the second
        // brings it to 1 with the owner unchanged, and the third takes the tile. With roundsNeeded
        // 1 this loop does not run, and the second end takes the tile.
        for (int end = 2; end <= roundsNeeded; ++end) {
            city.OnTurnEnd();
            EXPECT_EQ(city.GetTiles()[0].owner, world.enemy());
        }
        city.OnTurnEnd();
        EXPECT_EQ(city.GetTiles()[0].owner, world.human());
        EXPECT_EQ(city.GetTiles()[0].capturer, nullptr);
        // The counter goes back to its full value after a capture, so the next attacker has to
        // start from the beginning.
        EXPECT_EQ(city.GetTiles()[0].roundsLeft, roundsNeeded);
        // A one-tile city changes hands with its tile.
        EXPECT_EQ(city.GetOwner(), world.human());
        // Both passes share one world, so tile (0, 0) must be free before the next stack is
        // placed.
        stack->Remove();
    }
}

TEST_F(CityTest, TwoTileCityChangesHandsOnlyWhenBothTilesAreTaken)
{
    world.Place("infantry_usa_infanterie01", world.human(), 2, 2);
    // An occupied tile counts for the occupier at once.
    EXPECT_EQ(brennsdorf.GetTileOwner(world.Tile(2, 2)), world.human());
    EXPECT_EQ(brennsdorf.GetTileOwner(world.Tile(3, 2)), world.enemy());
    // A tile outside the city, like a null tile, is answered with the owner of the whole city.
    EXPECT_EQ(brennsdorf.GetTileOwner(world.Tile(0, 0)), world.enemy());
    EXPECT_EQ(brennsdorf.GetTileOwner(nullptr), world.enemy());

    // Three ends are what a village with 2 rounds needs: one to start the capture and two to count
    // it down.
    for (int end = 0; end < 3; ++end) {
        brennsdorf.OnTurnEnd();
    }
    // The index overload reads the stored record, which changes only when the capture completes,
    // unlike the tile overload above, which already names the occupier.
    EXPECT_EQ(brennsdorf.GetTileOwner(0), world.human());
    EXPECT_EQ(brennsdorf.GetOwner(), world.enemy());

    world.Place("infantry_usa_infanterie01", world.human(), 3, 2);
    for (int end = 0; end < 3; ++end) {
        brennsdorf.OnTurnEnd();
    }
    EXPECT_EQ(brennsdorf.GetOwner(), world.human());
    // The hand-over leaves no capture running: each record has the new owner, no capturer and the
    // full count of 2.
    for (const SCityTile& record : brennsdorf.GetTiles()) {
        EXPECT_EQ(record.owner, world.human());
        EXPECT_EQ(record.capturer, nullptr);
        EXPECT_EQ(record.roundsLeft, 2);
    }
    // The sight moved with the city.
    EXPECT_EQ(world.Tile(2, 4)->GetVisibility(world.human()), CGridTile::Visible);
    // The former owner's view drops to Explored, not Unknown, because it has already seen the
    // tile.
    EXPECT_EQ(world.Tile(2, 4)->GetVisibility(world.enemy()), CGridTile::Explored);
}

TEST_F(CityTest, LeavingOrAnOwnUnitResetsTheCapture)
{
    CUnitCommander* attacker = world.Place("infantry_usa_infanterie01", world.human(), 2, 2);
    brennsdorf.OnTurnEnd();
    brennsdorf.OnTurnEnd();
    // The capture is one turn end from completion here, so the next end would take the tile if the
    // attacker stayed.
    ASSERT_EQ(brennsdorf.GetTiles()[0].roundsLeft, 1);
    attacker->Remove();
    world.Place("infantry_ger_infanterie01", world.enemy(), 2, 2);
    // This end finds the owner's unit on the tile, so it drops the capturer and puts the count
    // back from 1 to 2; the attacker's progress is lost, not paused.
    brennsdorf.OnTurnEnd();
    EXPECT_EQ(brennsdorf.GetTiles()[0].capturer, nullptr);
    EXPECT_EQ(brennsdorf.GetTiles()[0].roundsLeft, 2);
    EXPECT_EQ(brennsdorf.GetTiles()[0].owner, world.enemy());
}

TEST_F(CityTest, NeutralCityGoesToTheHolderOfItsFirstTile)
{
    world.Place("infantry_usa_infanterie01", world.human(), 5, 5);
    world.Place("infantry_ger_infanterie01", world.enemy(), 6, 5);
    // Each of the two sides completes the capture of its own tile in the same three ends, since
    // tiles keep separate counts.
    for (int end = 0; end < 3; ++end) {
        ulrich.OnTurnEnd();
    }
    // One tile is still nobody's: the city stays neutral.
    EXPECT_EQ(ulrich.GetOwner(), nullptr);
    world.Place("infantry_ger_infanterie01", world.enemy(), 5, 6);
    for (int end = 0; end < 3; ++end) {
        ulrich.OnTurnEnd();
    }
    // The first tile decides, not the majority: the opponent holds (6, 5) and (5, 6), but the
    // human holds (5, 5) and gets the city.
    EXPECT_EQ(ulrich.GetOwner(), world.human());
    for (const SCityTile& record : ulrich.GetTiles()) {
        // The hand-over also rewrites the two tiles the opponent had captured, although its stacks
        // still stand on them.
        EXPECT_EQ(record.owner, world.human());
    }
}

TEST_F(CityTest, ZeroRoundsNeededNeverCaptures)
{
    const auto type = CityType(0);
    CCity city("ID_CITY_Test", type.get(), &world.Grid());
    city.AddTile(world.Tile(0, 0));
    city.SetOwner(world.enemy());
    world.Place("infantry_usa_infanterie01", world.human(), 0, 0);
    // Ten ends are far more than the three that a two-round type needs, so a capture that was
    // merely slow would show.
    for (int end = 0; end < 10; ++end) {
        city.OnTurnEnd();
    }
    EXPECT_EQ(city.GetOwner(), world.enemy());
}

TEST_F(CityTest, SaveRoundTripKeepsRecordsSightAndMarker)
{
    // Two turn ends leave a half-finished capture with the human as capturer and 1 round left,
    // values that a new record would not have.
    world.Place("infantry_usa_infanterie01", world.human(), 2, 2);
    brennsdorf.OnTurnEnd();
    brennsdorf.OnTurnEnd();
    const std::string path = world.Folder() / "city.sav";
    {
        CArchive out(path.c_str(), CArchive::Version, world.Names());
        brennsdorf.Serialize(out);
        ASSERT_TRUE(out.Close());
    }
    const auto seen = [&](const CGridTile* tile) { return tile->GetViewerCount(world.enemy()); };
    // Counted before the copy is read, because the copy adds its viewers on top of those the
    // original still holds.
    const int before = seen(world.Tile(2, 4));

    // Held by pointer so that the copy can be destroyed before the original is registered again,
    // while the rest of the scope lives on.
    auto copyOwner = std::make_unique<CCity>("", brennsdorf.GetPrototype(), &world.Grid());
    CCity& copy = *copyOwner;
    CArchive in(path.c_str(), world.Names());
    copy.Serialize(in);
    ASSERT_TRUE(in.Close());

    EXPECT_EQ(copy.GetId(), brennsdorf.GetId());
    EXPECT_EQ(copy.GetName(), "ID_CITY_Brennsdorf");
    EXPECT_EQ(copy.GetDisplayName(), brennsdorf.GetDisplayName());
    EXPECT_EQ(copy.GetOwner(), world.enemy());
    ASSERT_EQ(copy.GetTileCount(), 2);
    for (int i = 0; i < 2; ++i) {
        const SCityTile& saved = brennsdorf.GetTiles()[i];
        const SCityTile& loaded = copy.GetTiles()[i];
        EXPECT_EQ(loaded.owner, saved.owner);
        EXPECT_EQ(loaded.capturer, saved.capturer);
        EXPECT_EQ(loaded.tile, saved.tile);
        EXPECT_EQ(loaded.roundsLeft, saved.roundsLeft);
    }
    EXPECT_EQ(copy.GetTiles()[0].capturer, world.human());
    EXPECT_EQ(copy.GetAreaTiles(), brennsdorf.GetAreaTiles());
    // The owner views every area tile once more for each time it is listed.
    const auto& area = copy.GetAreaTiles();
    // If the tile is listed twice in the area, a count of 2 before the load becomes 4 after it.
    EXPECT_EQ(seen(world.Tile(2, 4)), before + std::count(area.begin(), area.end(), world.Tile(2, 4)));
    EXPECT_TRUE(Marker(copy).IsAttached());
    EXPECT_FLOAT_EQ(Marker(copy).GetX(), Marker(brennsdorf).GetX());
    copyOwner.reset();
    Reregister();
}

TEST_F(CityTest, TruncatedSaveLeavesAUsableCity)
{
    const std::string path = world.Folder() / "city.sav";
    {
        CArchive out(path.c_str(), CArchive::Version, world.Names());
        brennsdorf.Serialize(out);
        ASSERT_TRUE(out.Close());
    }
    const std::string bytes = world.Folder().ReadFile("city.sav");
    // Tries each length from an empty file to one byte short of the full save; the full length is
    // left out because it would load without an error.
    for (size_t length = 0; length < bytes.size(); ++length) {
        world.Folder().WriteFile("cut.sav", bytes.substr(0, length));
        CCity copy("", brennsdorf.GetPrototype(), &world.Grid());
        CArchive in((world.Folder() / "cut.sav").c_str(), world.Names());
        copy.Serialize(in);
        // Each shortened file must be reported as a failure on closing, wherever the cut falls.
        EXPECT_FALSE(in.Close()) << length;
        // No result is checked from here on: the turn end and the owner query only have to get
        // through records that the broken read left partly filled.
        copy.OnTurnEnd();
        static_cast<void>(copy.GetTileOwner(world.Tile(2, 2)));
    }
    // A copy whose file was cut late may already have taken the saved id, so the original is
    // registered once after the last copy is gone.
    Reregister();
}

} // namespace
} // namespace MissionTests
