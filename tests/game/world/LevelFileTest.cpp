// The level file: every layout written and read back, the same map in every
// version, damaged files refused, and the names checked against the demo
// prototype set.
#include "game/prototypes/CPrototypeBridge.h"
#include "game/prototypes/CPrototypeDatabase.h"
#include "game/prototypes/CPrototypeTerrain.h"
#include "game/prototypes/CPrototypeUnit.h"
#include "game/world/level/CLevelFileReader.h"
#include "game/world/level/CLevelFileResolver.h"
#include "game/world/level/CLevelFileWriter.h"
#include "tests/support/CTempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <vector>

using Korvath::Game::CLevelFileReader;
using Korvath::Game::CLevelFileResolver;
using Korvath::Game::CLevelFileWriter;
using Korvath::Game::SLevelContent;
using Korvath::Game::SLevelFile;
using Korvath::Game::SLevelTileRecord;
using Korvath::Prototypes::CPrototypeDatabase;

namespace {

// Ids of the sample's own prototype table. They have gaps, so that an id cannot be mistaken for a
// position: Tank is id 9 but the fifth entry. The failing cases use ids outside this list, such as
// 3 and 42.
constexpr int Grass = 0;
constexpr int Water = 1;
constexpr int Infantry = 5;
constexpr int Transport = 7;
constexpr int Tank = 9;
constexpr int Aircraft = 11;

// Sets only the fields of the stack; terrain, road, city, bridge and cargo keep their values.
void PlaceUnit(SLevelTileRecord& tile, int unit, int owner, int facing, int stackSize)
{
    tile.unit = unit;
    tile.owner = owner;
    tile.facing = facing;
    tile.stackSize = stackSize;
}

// A 4 x 3 map with everything a tile can hold: roads, a two-tile city, a
// bridge, stacks of both sides and a loaded transport.
SLevelFile SampleLevel()
{
    // Tiles are stored row by row, so index = row * 4 + column: tile 3 is (3, 0) and tile 9 is (1,
    // 2). The tests below refer to tiles by these numbers, so moving something here changes what
    // they expect.
    SLevelFile level;
    level.version = 6;
    level.prototypes = {{Grass, "grass"},
                        {Water, "water"},
                        {Infantry, "infantry_usa_infanterie01"},
                        {Transport, "ship_usa_transport01"},
                        {Tank, "tank_usa_lighttank02"},
                        {Aircraft, "Aircraft_usa_Stuka01"}};
    // Entry 0 of the city and road tables means none, so a tile's first real index is 1. The
    // bridge table has no such entry: there 0 is already a bridge, and a tile without one holds
    // -1.
    level.cities = {"no city", "ID_CITY_Kesselheim"};
    level.roads = {"no road", "road"};
    level.bridges = {"bridge_wood"};
    level.picture = "data/levels/level_test.png";
    level.sideHeight = 36.0f;
    level.tileWidth = 64.0f;
    level.capHeight = 18.0f;
    level.yOffset = 18.0f;
    level.rows = 3;
    level.columns = 4;
    // Must equal rows * columns.
    level.tiles.resize(12);
    for (SLevelTileRecord& tile : level.tiles) {
        tile.terrain = Grass;
    }
    level.tiles[0].road = 1;
    level.tiles[0].city = 1;
    level.tiles[1].city = 1;
    PlaceUnit(level.tiles[1], Infantry, 0, 2, 3);
    level.tiles[2].terrain = Water;
    level.tiles[2].road = 1;
    level.tiles[2].bridge = 0;
    level.tiles[2].bridgeFrame = 4;
    level.tiles[3].terrain = Water;
    PlaceUnit(level.tiles[3], Transport, 0, 0, 1);
    // One prototype id for each unit carried, not for each stack. The two infantry share a stack,
    // so this fills two of the transport's three places.
    level.tiles[3].cargo = {Infantry, Infantry, Tank};
    PlaceUnit(level.tiles[9], Tank, 1, 5, 2);
    return level;
}

// The sample as a version can hold it.
SLevelFile Downgrade(SLevelFile level, int version)
{
    // Works on its own copy. Whatever the version cannot store is set to the value the reader
    // gives back for it, so that a parsed file can be compared with the result as a whole. The
    // comparisons rely on OlderLayout being lower than version 1.
    level.version = version;
    for (SLevelTileRecord& tile : level.tiles) {
        if (version < 3) {
            tile.bridge = -1;
            tile.bridgeFrame = 0;
            tile.facing = 0;
        }
        // The sample's three infantry, for example, become a single unit in version 3.
        if (version < 4) {
            tile.stackSize = 1;
        }
        if (version < 5) {
            tile.cargo.clear();
        }
        if (version == SLevelFile::OlderLayout) {
            tile.city = 0;
        }
    }
    // The tables have to go together with the tile fields: a table that the version does not store
    // would come back empty and break the comparison.
    if (version < 3) {
        level.bridges.clear();
    }
    if (version < 2) {
        level.roads.clear(); // road 1 is the first road of rules.xml, as in the table
    }
    if (version == SLevelFile::OlderLayout) {
        level.cities.clear();
    }
    return level;
}

// Record sizes by version: base, with a bridge, with a unit (cargo: 4 each).
size_t RecordBytes(const SLevelTileRecord& tile, int version)
{
    // In version 6 the sample's bridge tile takes 25 + 4 = 29 bytes, the tank stack 25 + 16 = 41
    // and the loaded transport 25 + 16 + 3 * 4 = 53. In version 1 the transport takes 22 + 4 = 26,
    // as Downgrade has removed its cargo.
    const bool current = version != SLevelFile::OlderLayout;
    size_t bytes = !current ? 26 : (version < 3 ? 22 : 25);
    if (version >= 3 && tile.bridge != -1) {
        bytes += 4;
    }
    if (tile.unit != -1) {
        // Indexed by the version itself, with OlderLayout in front. A new version needs an entry
        // here, or the lookup reads past the end.
        const size_t unit[] = {4, 4, 4, 8, 12, 16, 16};
        bytes += unit[version] + 4 * tile.cargo.size();
    }
    return bytes;
}

// The round trip, the comparison of layouts and the truncation test all run over this list, so a
// new version added here is covered by all three. Downgrade and RecordBytes must know it too.
constexpr int AllLayouts[] = {SLevelFile::OlderLayout, 1, 2, 3, 4, 5, 6};

std::vector<uint8_t> Bytes(const SLevelFile& level)
{
    return CLevelFileWriter::Write(level);
}

// Tells only whether the reader accepts the bytes and drops the level itself. Pass a string to get
// the reader's message as well.
bool Parses(const std::vector<uint8_t>& bytes, std::string* error = nullptr)
{
    SLevelFile level;
    std::string message;
    const bool parsed = CLevelFileReader::Parse(bytes, level, message);
    if (error != nullptr) {
        *error = message;
    }
    return parsed;
}

// Stores the lowest byte first, so 7 becomes 07 00 00 00. The offset is not checked: four bytes
// must exist from there on.
void PutWord(std::vector<uint8_t>& bytes, size_t offset, uint32_t value)
{
    for (int i = 0; i < 4; ++i) {
        bytes[offset + static_cast<size_t>(i)] = static_cast<uint8_t>(value >> (8 * i));
    }
}

// If the text does not occur, the result is the size of the data and not an error, so search only
// for text that the sample contains.
size_t Find(const std::vector<uint8_t>& bytes, const std::string& text)
{
    const auto found = std::search(bytes.begin(), bytes.end(), text.begin(), text.end());
    return static_cast<size_t>(found - bytes.begin());
}

// Uses the prototypes of the source tree, loaded once for the suite. Resolved levels point into
// this database, which is why the tests can compare prototypes by address.
class LevelFileTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        ASSERT_TRUE(CPrototypeDatabase::CreateInstance().Load(KV_SOURCE_DIR "/content/data/prototypes/"));
    }
    static void TearDownTestSuite() { CPrototypeDatabase::DestroyInstance(); }

    static const CPrototypeDatabase& Database() { return *CPrototypeDatabase::GetInstance(); }

    // Sends the level through the writer and the reader first, so the resolver sees only what a
    // file can hold. An empty result means success, and the "parse: " prefix shows that the reader
    // refused the level before the resolver was asked.
    static std::string ResolveError(const SLevelFile& level)
    {
        SLevelFile parsed;
        std::string error;
        if (!CLevelFileReader::Parse(Bytes(level), parsed, error)) {
            return "parse: " + error;
        }
        SLevelContent content;
        return CLevelFileResolver::Resolve(parsed, Database(), content, error) ? std::string() : error;
    }
};

} // namespace

TEST_F(LevelFileTest, EveryLayoutRoundTripsWithItsRecordSizes)
{
    for (const int version : AllLayouts) {
        const SLevelFile level = Downgrade(SampleLevel(), version);
        // Writing the level without its tiles measures everything but the records. Adding
        // RecordBytes for each tile must then give the size of the full file, so a field added to
        // the writer alone shows up here as a wrong size.
        SLevelFile header = level;
        header.tiles.clear();
        size_t expected = Bytes(header).size();
        for (const SLevelTileRecord& tile : level.tiles) {
            expected += RecordBytes(tile, version);
        }
        const std::vector<uint8_t> bytes = Bytes(level);
        EXPECT_EQ(bytes.size(), expected) << "version " << version;
        SLevelFile parsed;
        std::string error;
        ASSERT_TRUE(CLevelFileReader::Parse(bytes, parsed, error)) << "version " << version << ": " << error;
        // Compares the whole structure, which works only because Downgrade has already removed
        // what this version cannot store.
        EXPECT_EQ(parsed, level) << "version " << version;
    }
    // The magic words as stored.
    const std::vector<uint8_t> bytes = Bytes(SampleLevel());
    // Checks the bytes themselves, because a change made to both the writer and the reader would
    // still pass the round trip above.
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 8),
              (std::vector<uint8_t>{0xCE, 0xFA, 0xEF, 0xBE, 0xFE, 0xAF, 0xAD, 0xDE}));
}

// What every layout can hold resolves to the same tiles in each.
TEST_F(LevelFileTest, OneMapReadsTheSameInEveryLayout)
{
    SLevelFile level = SampleLevel();
    level.cities = {"no city"};
    for (SLevelTileRecord& tile : level.tiles) {
        // Starts from a fresh record and copies only terrain, road, unit and owner, the fields
        // that each layout stores. City, bridge, facing, stack size and cargo fall back to their
        // defaults.
        SLevelTileRecord plain;
        plain.terrain = tile.terrain;
        plain.road = tile.road;
        plain.unit = tile.unit;
        plain.owner = tile.owner;
        tile = plain;
    }
    std::vector<Korvath::Game::SLevelTile> first;
    for (const int version : AllLayouts) {
        SLevelFile stored = Downgrade(level, version);
        // This layout stores the database's own road id instead of an index into a table of the
        // file, so the sample's road 1 has to be translated before writing.
        if (version == SLevelFile::OlderLayout) {
            for (SLevelTileRecord& tile : stored.tiles) {
                tile.road = tile.road == 1 ? Database().GetRoadId("road") : 0;
            }
        }
        SLevelFile parsed;
        SLevelContent content;
        std::string error;
        ASSERT_TRUE(CLevelFileReader::Parse(Bytes(stored), parsed, error)) << error;
        ASSERT_TRUE(CLevelFileResolver::Resolve(parsed, Database(), content, error))
            << "version " << version << ": " << error;
        ASSERT_EQ(content.tiles.size(), 12u);
        EXPECT_EQ(content.Tile(0, 0).roadId, Database().GetRoadId("road"));
        EXPECT_EQ(content.Tile(1, 0).unit, Database().GetPrototype("infantry_usa_infanterie01"));
        EXPECT_EQ(content.Tile(1, 2).owner, 1);
        EXPECT_EQ(content.blockedTerrain, Database().GetPrototype("blocked_terrain"));
        std::vector<Korvath::Game::SLevelTile> tiles = content.tiles;
        // The first pass, which is OlderLayout, becomes the reference that the six numbered
        // versions are compared with.
        if (first.empty()) {
            first = tiles;
            continue;
        }
        for (size_t i = 0; i < tiles.size(); ++i) {
            // Terrain and unit are pointers into the one database, so equal addresses mean the
            // same prototype. Both lists have the 12 tiles asserted above, so the index is valid
            // in each.
            EXPECT_EQ(tiles[i].terrain, first[i].terrain) << version << " tile " << i;
            EXPECT_EQ(tiles[i].roadId, first[i].roadId) << version << " tile " << i;
            EXPECT_EQ(tiles[i].unit, first[i].unit) << version << " tile " << i;
            EXPECT_EQ(tiles[i].owner, first[i].owner) << version << " tile " << i;
            EXPECT_EQ(tiles[i].cityIndex, 0) << version << " tile " << i;
        }
    }
}

TEST_F(LevelFileTest, TheSampleResolvesToPrototypes)
{
    SLevelFile parsed;
    SLevelContent content;
    std::string error;
    ASSERT_TRUE(CLevelFileReader::Parse(Bytes(SampleLevel()), parsed, error)) << error;
    ASSERT_TRUE(CLevelFileResolver::Resolve(parsed, Database(), content, error)) << error;
    // The file's city index 1 counts within the file's own table. The resolver replaces it with
    // the database's index for that name, which may be a different number.
    EXPECT_EQ(content.Tile(0, 0).cityIndex, Database().GetCityIndex("ID_CITY_Kesselheim"));
    EXPECT_EQ(content.Tile(1, 0).cityIndex, content.Tile(0, 0).cityIndex);
    EXPECT_EQ(content.Tile(1, 0).stackSize, 3);
    EXPECT_EQ(content.Tile(1, 0).facing, 2);
    EXPECT_EQ(content.Tile(2, 0).bridge, Database().GetPrototype("bridge_wood"));
    EXPECT_EQ(content.Tile(2, 0).bridgeFrame, 4);
    ASSERT_EQ(content.Tile(3, 0).cargo.size(), 3u);
    // The order of the cargo is kept: the tank was written third and is found third.
    EXPECT_EQ(content.Tile(3, 0).cargo[2], Database().GetPrototype("tank_usa_lighttank02"));
    EXPECT_EQ(content.Tile(1, 2).owner, 1);
    EXPECT_EQ(content.picture, "data/levels/level_test.png");
    EXPECT_EQ(content.tileWidth, 64.0f);
}

// Under the sanitizers: no prefix of a valid file in any layout is taken,
// and damaged bytes anywhere are refused or read without a fault.
TEST_F(LevelFileTest, TruncatedAndDamagedFilesFailCleanly)
{
    for (const int version : AllLayouts) {
        const std::vector<uint8_t> bytes = Bytes(Downgrade(SampleLevel(), version));
        // Tries each length from 0 up to one byte short of the whole file.
        for (size_t length = 0; length < bytes.size(); ++length) {
            // Each prefix is copied into a vector of exactly its length, so a read beyond the end
            // leaves the allocation and the sanitizer can notice it. In a view of the full file it
            // would hit valid bytes.
            ASSERT_FALSE(Parses(std::vector<uint8_t>(bytes.begin(), bytes.begin() + static_cast<long>(length))))
                << "version " << version << ", " << length << " of " << bytes.size() << " bytes";
        }
    }
    const std::vector<uint8_t> bytes = Bytes(SampleLevel());
    // Accepting damaged bytes is no failure, since a changed owner or letter can still make a
    // readable level. What is accepted must have as many tiles as its rows and columns say; the
    // casts come before the multiplication so that the product cannot overflow an int.
    const auto readAndResolve = [](const std::vector<uint8_t>& damaged) {
        SLevelFile parsed;
        SLevelContent content;
        std::string error;
        if (CLevelFileReader::Parse(damaged, parsed, error) &&
            CLevelFileResolver::Resolve(parsed, *CPrototypeDatabase::GetInstance(), content, error)) {
            EXPECT_EQ(content.tiles.size(), static_cast<size_t>(content.rows) * static_cast<size_t>(content.columns));
        }
    };
    for (size_t i = 0; i < bytes.size(); ++i) {
        // Inverts the whole byte, then only its lowest bit, then only its highest. A byte 0x06
        // becomes 0xF9, 0x07 and 0x86, which gives large jumps, values just next to the limit and
        // changed signs.
        for (const uint8_t flip : {uint8_t{0xFF}, uint8_t{0x01}, uint8_t{0x80}}) {
            std::vector<uint8_t> damaged = bytes;
            damaged[i] ^= flip;
            readAndResolve(damaged);
        }
    }
    // The fixed seed makes a failing round repeatable. The generator is used directly because the
    // standard fixes its sequence, while the results of the library's distributions may differ
    // between implementations.
    std::mt19937 random(4107);
    for (int round = 0; round < 3000; ++round) {
        std::vector<uint8_t> damaged = bytes;
        // Changes one to four bytes. The same place can be hit twice, or get the value it already
        // had, so a round may leave the file intact; this is one more reason not to expect a
        // refusal.
        const int flips = 1 + static_cast<int>(random() % 4);
        for (int i = 0; i < flips; ++i) {
            damaged[random() % damaged.size()] = static_cast<uint8_t>(random());
        }
        readAndResolve(damaged);
    }
}

TEST_F(LevelFileTest, CorruptFieldsNameTheirFault)
{
    // The damage is a plain function pointer, so the lambdas in the table cannot capture anything.
    struct SCase {
        const char* name;
        void (*damage)(std::vector<uint8_t>& bytes);
        const char* error;
    };
    // The version follows the eight magic bytes at offset 8 and the prototype count follows at 12.
    // The error names offset 16 because the count has been read by then. A string's length is the
    // word just before its text, hence the - 4.
    const SCase cases[] = {
        {"version 7", [](std::vector<uint8_t>& b) { PutWord(b, 8, 7); }, "version 7 is not 1 to 6"},
        {"version 0", [](std::vector<uint8_t>& b) { PutWord(b, 8, 0); }, "version 0 is not 1 to 6"},
        {"huge prototype count", [](std::vector<uint8_t>& b) { PutWord(b, 12, 0xFFFFFFFF); },
         "offset 16: the prototype table larger than the rest of the file"},
        {"picture length 0xFFFFFFFF",
         [](std::vector<uint8_t>& b) { PutWord(b, Find(b, "data/levels/level_test.png") - 4, 0xFFFFFFFF); },
         "a string larger than the rest of the file"},
    };
    for (const SCase& c : cases) {
        std::vector<uint8_t> bytes = Bytes(SampleLevel());
        c.damage(bytes);
        std::string error;
        EXPECT_FALSE(Parses(bytes, &error)) << c.name;
        // Looks for the text anywhere in the message, so a case can leave out parts such as the
        // offset.
        EXPECT_NE(error.find(c.error), std::string::npos) << c.name << ": " << error;
    }

    struct SLevelCase {
        const char* name;
        void (*change)(SLevelFile& level);
        const char* error;
    };
    // These faults are set in the structure and written out, so the writer must store bad values
    // as they are and leave the refusal to the reader. The indices are the first invalid ones: the
    // sample has two cities, two roads and one bridge, so 2, 2 and 1 are out of range.
    const SLevelCase levelCases[] = {
        {"city index", [](SLevelFile& l) { l.tiles[4].city = 2; }, "city index out of range in tile 4"},
        {"negative city", [](SLevelFile& l) { l.tiles[4].city = -1; }, "city index out of range in tile 4"},
        {"road index", [](SLevelFile& l) { l.tiles[5].road = 2; }, "road index out of range in tile 5"},
        {"bridge index", [](SLevelFile& l) { l.tiles[6].bridge = 1; }, "bridge index out of range in tile 6"},
        {"bridge frame", [](SLevelFile& l) { l.tiles[2].bridgeFrame = 6; }, "bridge frame out of range in tile 2"},
        {"facing", [](SLevelFile& l) { l.tiles[1].facing = -1; }, "facing out of range in tile 1"},
        {"stack of 0", [](SLevelFile& l) { l.tiles[1].stackSize = 0; }, "stack size out of range in tile 1"},
        {"terrain id", [](SLevelFile& l) { l.tiles[7].terrain = 42; }, "terrain id 42 is not in the prototype table"},
        {"unit id", [](SLevelFile& l) { l.tiles[7].unit = 3; }, "unit id 3 is not in the prototype table"},
        {"cargo id", [](SLevelFile& l) { l.tiles[3].cargo[1] = -7; }, "cargo id -7 is not in the prototype table"},
        {"duplicate id", [](SLevelFile& l) { l.prototypes[1].id = Grass; },
         "prototype id 0 is negative or given twice"},
        {"negative id",
         [](SLevelFile& l) {
             // Added as a new entry so that the ids used by the tiles all stay in the table and
             // only the negative id is at fault.
             l.prototypes.push_back({-2, "hills"});
         },
         "prototype id -2 is negative"},
        {"tile width", [](SLevelFile& l) { l.tileWidth = 0.0f; }, "the hexagon geometry is not usable"},
        {"cap height", [](SLevelFile& l) { l.capHeight = std::nanf(""); }, "the hexagon geometry is not usable"},
        {"no rows", [](SLevelFile& l) { l.rows = 0; }, "the map has no tiles"},
        {"huge map",
         [](SLevelFile& l) {
             // The product of the two needs 62 bits. In 32 bits it would wrap around to 1 and pass
             // for a map with a single tile, so the case fails if the size check is done in a type
             // that is too narrow.
             l.rows = 0x7FFFFFFF;
             l.columns = 0x7FFFFFFF;
         },
         "the tile records larger than the rest of the file"},
    };
    for (const SLevelCase& c : levelCases) {
        // Each case starts from a new sample, so the changes do not add up.
        SLevelFile level = SampleLevel();
        c.change(level);
        std::string error;
        EXPECT_FALSE(Parses(Bytes(level), &error)) << c.name;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.name << ": " << error;
    }
}

TEST_F(LevelFileTest, ResolverRefusesWhatTheGameCannotBuild)
{
    struct SCase {
        const char* name;
        void (*change)(SLevelFile& level);
        const char* error;
    };
    // All of these pass the reader, whose checks stay within the file; they fail only against the
    // prototypes. The resolver names a tile by column and row where the reader gives its index:
    // tile 6 is (2, 1), as 6 = 1 * 4 + 2.
    const SCase cases[] = {
        {"unit as terrain", [](SLevelFile& l) { l.tiles[6].terrain = Tank; }, "tile (2, 1): "},
        {"terrain as unit", [](SLevelFile& l) { l.tiles[6].unit = Water; }, "tile (2, 1): "},
        {"terrain as cargo", [](SLevelFile& l) { l.tiles[3].cargo.push_back(Grass); }, "tile (3, 0): "},
        {"unknown city", [](SLevelFile& l) { l.cities[1] = "ID_CITY_Nowhere"; }, "\"ID_CITY_Nowhere\" is no city"},
        {"unknown road", [](SLevelFile& l) { l.roads[1] = "motorway"; }, "\"motorway\" is no road"},
        {"a -1 bridge entry in use", [](SLevelFile& l) { l.bridges[0] = "grass"; }, "tile (2, 0): "},
        {"stack over the unit's maximum", [](SLevelFile& l) { l.tiles[9].stackSize = 6; },
         "a stack of 6 \"tank_usa_lighttank02\" (at most 5)"},
        {"stack over 10", [](SLevelFile& l) { l.tiles[1].stackSize = 11; },
         "a stack of 11 \"infantry_usa_infanterie01\" (at most 10)"},
        {"cargo without a hold", [](SLevelFile& l) { l.tiles[9].cargo = {Infantry}; },
         "\"tank_usa_lighttank02\" has no cargo hold"},
        {"cargo that may not enter", [](SLevelFile& l) { l.tiles[3].cargo = {Aircraft}; },
         "\"Aircraft_usa_Stuka01\" cannot enter \"ship_usa_transport01\""},
        {"cargo over capacity",
         [](SLevelFile& l) {
             // The 11 infantry split into 10 + 1 and the 6 tanks into 5 + 1, which makes four
             // stacks for three places. One unit fewer of either kind would fit.
             l.tiles[3].cargo.assign(11, Infantry);                    // two stacks of at most 10
             l.tiles[3].cargo.insert(l.tiles[3].cargo.end(), 6, Tank); // two of at most 5
         },
         "the cargo fills 4 stacks, \"ship_usa_transport01\" takes 3"},
    };
    for (const SCase& c : cases) {
        SLevelFile level = SampleLevel();
        c.change(level);
        const std::string error = ResolveError(level);
        EXPECT_NE(error.find(c.error), std::string::npos) << c.name << ": " << error;
    }
    // Members of one kind share a stack in the hold: 12 infantry are two stacks.
    SLevelFile level = SampleLevel();
    // 12 infantry split into 10 + 2 and take two of the three places, so the limit counts stacks
    // and not units.
    level.tiles[3].cargo.assign(12, Infantry);
    EXPECT_EQ(ResolveError(level), "");
    // Version 1 road 1 is the first road of rules.xml.
    level = Downgrade(SampleLevel(), 1);
    // Downgrade has emptied the road table, so the number cannot be looked up by name in the file
    // and has to be resolved without it.
    level.tiles[0].road = 1;
    EXPECT_EQ(ResolveError(level), "");
}

TEST_F(LevelFileTest, FilesOnDisk)
{
    Support::CTempFolder folder;
    const std::string path = folder / "level.lvl";
    std::string error;
    SLevelFile level;
    // Runs before the file is written, so the path does not exist yet.
    EXPECT_FALSE(CLevelFileReader::ReadFile(path, level, error));
    EXPECT_EQ(error, path + ": no such level file");
    // A folder in place of a file has to be refused as well.
    EXPECT_FALSE(CLevelFileReader::ReadFile(folder.Path(), level, error));

    ASSERT_TRUE(CLevelFileWriter::WriteFile(path, SampleLevel(), error)) << error;
    // The level object has been through two failed reads by now. The comparison below also shows
    // that nothing from them remains in the result.
    ASSERT_TRUE(CLevelFileReader::ReadFile(path, level, error)) << error;
    EXPECT_EQ(level, SampleLevel());

    // Eight magic bytes and then only one byte of the four-byte version, so reading stops at
    // offset 8. The text contains no zero byte that could end it early.
    folder.WriteFile("short.lvl", "\xCE\xFA\xEF\xBE\xFE\xAF\xAD\xDE\x06");
    EXPECT_FALSE(CLevelFileReader::ReadFile(folder / "short.lvl", level, error));
    // The message must begin with the path, followed by the offset; rfind with position 0 tests
    // just the start.
    EXPECT_EQ(error.rfind(folder / "short.lvl" + ": offset 8: ", 0), 0u) << error;

    // The writer does not create the missing folder but reports failure.
    EXPECT_FALSE(CLevelFileWriter::WriteFile(folder / "missing/level.lvl", SampleLevel(), error));
}

// Needs no fixture, as the check looks only at the text of the path and these files need not
// exist.
TEST(LevelFilePathTest, OnlyLevelsBelowTheLevelFolder)
{
    struct SCase {
        const char* path;
        bool accepted;
    };
    // The refused paths each break one rule: climbing out with "..", a leading slash, an ending
    // after ".lvl", no name before it, backslashes, a doubled slash, a file outside the level
    // folder, and no text at all.
    const SCase cases[] = {
        {"data/levels/level_1.lvl", true},
        {"data/levels/level_Tutorial01.lvl", true},
        {"data/levels/../../etc/passwd.lvl", false},
        {"/data/levels/level_1.lvl", false},
        {"data/levels/level_1.lvl.png", false},
        {"data/levels/.lvl", false},
        {"data\\levels\\level_1.lvl", false},
        {"data/levels//level_1.lvl", false},
        {"data/level_1.lvl", false},
        {"", false},
    };
    for (const SCase& c : cases) {
        EXPECT_EQ(CLevelFileReader::IsAcceptedLevelPath(c.path), c.accepted) << c.path;
    }
}
