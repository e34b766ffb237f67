// The installation's generated map pictures against what the game opens:
// each level's map, minimap and fog sheet sized for its grid, the sheets of
// arrows, minimap symbols, the status strip, flags, cargo marks and every
// unit and bridge picture in their frame grids, and the overlay colours.
#include "tests/content/InstalledFiles.h"

#include "engine/xml/CXmlDocument.h"
#include "game/prototypes/CPrototypeBridge.h"
#include "game/prototypes/CPrototypeDatabase.h"
#include "game/prototypes/CPrototypeUnit.h"
#include "game/view/level/LevelGeometry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Rendering::SDecodedImage;
using Support::PixelAt;
using Support::ReadInstalledPicture;

// A rectangle of pixels in a picture, with x and y at its top left; x + width and y + height lie
// just outside it.
struct SCell {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// Frames count from 0, left to right and then down: in a sheet of 3 columns, index 4 is column 1
// of row 1. The divisions drop a remainder, so whether the sheet divides evenly is checked
// separately in ExpectSheet.
SCell CellOf(const SDecodedImage& sheet, int cols, int rows, int index)
{
    const int width = sheet.width / cols;
    const int height = sheet.height / rows;
    return {index % cols * width, index / cols * height, width, height};
}

// Only alpha counts: a pixel with colour but alpha 0 is still blank.
bool IsEmpty(const SDecodedImage& picture, const SCell& cell)
{
    for (int y = cell.y; y < cell.y + cell.height; ++y) {
        for (int x = cell.x; x < cell.x + cell.width; ++x) {
            if (PixelAt(picture, x, y)[3] != 0) {
                return false;
            }
        }
    }
    return true;
}

// Compares all four channels, row by row, over the size of ca. The caller must pass a cb at least
// that large, since its own size is not looked at.
bool SamePixels(const SDecodedImage& a, const SCell& ca, const SDecodedImage& b, const SCell& cb)
{
    for (int y = 0; y < ca.height; ++y) {
        // The second pointer is only the end of the row and is not read, so it may lie one past
        // the last pixel.
        if (!std::equal(PixelAt(a, ca.x, ca.y + y), PixelAt(a, ca.x + ca.width, ca.y + y),
                        PixelAt(b, cb.x, cb.y + y))) {
            return false;
        }
    }
    return true;
}

// Loads a sheet and checks it divides into its grid with no empty frame
// (empty lists frames meant to stay blank).
SDecodedImage ExpectSheet(const std::string& file, int cols, int rows, const std::set<int>& empty = {})
{
    SDecodedImage sheet = ReadInstalledPicture(file);
    EXPECT_GT(sheet.width, 0) << file << " is not installed";
    // A missing picture has been reported by now; going on would only add a failure for each
    // frame.
    if (sheet.width == 0) {
        return sheet;
    }
    EXPECT_EQ(sheet.width % cols, 0) << file;
    EXPECT_EQ(sheet.height % rows, 0) << file;
    for (int index = 0; index < cols * rows; ++index) {
        // Works in both directions: a listed frame must be blank, and an unlisted one must have at
        // least one visible pixel.
        EXPECT_EQ(IsEmpty(sheet, CellOf(sheet, cols, rows, index)), empty.count(index) == 1)
            << file << " frame " << index;
    }
    return sheet;
}

// What the pictures of one level source must fit.
struct SLevelSource {
    std::string file;
    std::string picture;
    // As the tile centres below use them, W is the step from column to column, E + D the step from
    // row to row and Y0 an offset added to every y. columns and rows count tiles.
    int W = 0, D = 0, E = 0, Y0 = 0, columns = 0, rows = 0;
    std::map<char, std::string> legend;
    // One string per row, so a tile is map[row][column], while the pairs in builtOver and roads
    // hold the column first.
    std::vector<std::string> map;
    std::set<std::pair<int, int>> builtOver; // tiles under roads, cities and bridges
    std::vector<std::vector<std::pair<int, int>>> roads;
};

// Reads one keyword per line, with "#" starting a comment, and leaves unknown keywords alone. A
// file that cannot be opened gives a source with nothing but its file name.
SLevelSource ReadLevelSource(const std::filesystem::path& path)
{
    SLevelSource source;
    source.file = path.filename().string();
    std::ifstream file(path);
    std::string line;
    bool inMap = false;
    while (std::getline(file, line)) {
        std::istringstream words(line.substr(0, line.find('#')));
        std::string keyword;
        // Map rows are taken raw, before comments and keywords are looked at, because their
        // characters are terrain symbols. The count comes from the size line, which therefore has
        // to stand before the map line; after the last row, keywords are read again.
        if (inMap && static_cast<int>(source.map.size()) < source.rows) {
            source.map.push_back(line);
            continue;
        }
        if (!(words >> keyword)) {
            continue;
        }
        if (keyword == "picture") {
            words >> source.picture;
        } else if (keyword == "geometry") {
            words >> source.W >> source.D >> source.E >> source.Y0;
        } else if (keyword == "size") {
            words >> source.columns >> source.rows;
        } else if (keyword == "legend") {
            char symbol = 0;
            std::string terrain;
            words >> symbol >> terrain;
            source.legend[symbol] = terrain;
        } else if (keyword == "map") {
            inMap = true;
        } else if (keyword == "road" || keyword == "city" || keyword == "bridge") {
            std::string name;
            int column = 0;
            int row = 0;
            // The name is read only to get past it to the coordinates.
            words >> name;
            std::vector<std::pair<int, int>> tiles;
            // Takes pairs until a number is missing: "3 4 4 4" gives the tiles 3, 4 and 4, 4. A
            // single number left at the end is dropped.
            while (words >> column >> row) {
                source.builtOver.insert({column, row});
                tiles.push_back({column, row});
            }
            // All three kinds hide the terrain under them, but only a road's tiles have to follow
            // one another.
            if (keyword == "road") {
                source.roads.push_back(tiles);
            }
        }
    }
    return source;
}

std::vector<SLevelSource> LevelSources()
{
    std::vector<SLevelSource> sources;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(KV_SOURCE_DIR) + "/content/levels")) {
        if (entry.path().extension() == ".level") {
            sources.push_back(ReadLevelSource(entry.path()));
        }
    }
    // A directory is listed in no fixed order; sorting by name keeps the order of the failure
    // messages stable.
    std::sort(sources.begin(), sources.end(), [](const auto& a, const auto& b) { return a.file < b.file; });
    return sources;
}

TEST(PictureContent, EveryLevelHasItsMapMinimapAndFogSheet)
{
    const std::vector<SLevelSource> sources = LevelSources();
    // Also keeps the loop from passing without checking anything when no source is found.
    ASSERT_EQ(sources.size(), 6u);
    for (const SLevelSource& level : sources) {
        SCOPED_TRACE(level.file);
        const SDecodedImage map = ReadInstalledPicture(level.picture);
        ASSERT_GT(map.width, 0) << level.picture << " is not installed";
        // Room for every tile, and the camera never looks past the edge.
        EXPECT_GE(map.width, std::max(level.W * (level.columns + 1), 1920));
        // With Y0 = 0, E = 16, D = 32 and 10 rows the tiles need 32 + 480 + 16 = 528 pixels, so
        // the 1080 of the screen decides; with 30 rows they need 1488 and the tiles decide.
        EXPECT_GE(map.height, std::max(level.Y0 + 2 * level.E + (level.E + level.D) * level.rows + level.D / 2, 1080));

        const SDecodedImage minimap = ReadInstalledPicture(Korvath::Game::MinimapPicturePath(level.picture));
        // An eighth of the map, rounded up: a map 1921 pixels wide needs a minimap of 241, not
        // 240.
        EXPECT_EQ(minimap.width, (map.width + 7) / 8);
        EXPECT_EQ(minimap.height, (map.height + 7) / 8);

        const SDecodedImage fog = ReadInstalledPicture(Korvath::Game::FogPicturePath(level.picture));
        ASSERT_GT(fog.width, 0);
        // Two halves, each shaped like the overlay's quad of W x (D + 2E).
        EXPECT_EQ(fog.width % 2, 0);
        // The two proportions are multiplied crosswise so that no division can round. With W = 60
        // and D + 2E = 80, a half of 30 x 40 fits, as 30 * 80 = 40 * 60.
        EXPECT_EQ(fog.width / 2 * (level.D + 2 * level.E), fog.height * level.W);
    }
}

// The overlay reads the mask upside down (v = 0 at the quad's larger y);
// fog goes exactly where the mask lets the tile colour through.
TEST(PictureContent, FogSheetHalvesShareOneSymmetricHexagonMask)
{
    const SDecodedImage fog = ReadInstalledPicture("data/levels/Fow_level_1.png");
    ASSERT_GT(fog.width, 0);
    const int half = fog.width / 2;
    for (int y = 0; y < fog.height; ++y) {
        for (int x = 0; x < half; ++x) {
            // Alpha is the mask. It must equal its mirror image from top to bottom, which makes
            // reading it upside down harmless, and the same pixel in the right half. The
            // assertions stop at the first difference instead of reporting thousands.
            const uint8_t mask = PixelAt(fog, x, y)[3];
            ASSERT_EQ(mask, PixelAt(fog, x, fog.height - 1 - y)[3]) << x << ", " << y;
            ASSERT_EQ(mask, PixelAt(fog, half + x, y)[3]) << x << ", " << y;
        }
    }
    EXPECT_EQ(PixelAt(fog, half / 2, fog.height / 2)[3], 255);
    EXPECT_EQ(PixelAt(fog, 0, 0)[3], 0); // outside the hexagon's upper left edge
}

enum class EHue {
    Green,
    Blue,
    Sand
};

// The comparisons are strict, so a grey pixel has no hue at all. Sand needs a clear distance from
// blue: 200, 180, 130 passes, since 200 > 170 and 180 > 150, and it is not green because red is
// larger.
bool HasHue(const uint8_t* rgb, EHue hue)
{
    const int r = rgb[0];
    const int g = rgb[1];
    const int b = rgb[2];
    switch (hue) {
    case EHue::Green: return g > r && g > b;
    case EHue::Blue: return b > r && b > g;
    case EHue::Sand: return r > b + 40 && g > b + 20;
    }
    return false;
}

// Open tiles show their terrain's colour at their centre on the game's grid.
TEST(PictureContent, MapsShowEachTilesTerrainAtItsCentre)
{
    // Terrains not in this table are skipped below, as no single hue is expected of them.
    const std::map<std::string, EHue> hues = {
        {"grass", EHue::Green}, {"forest", EHue::Green}, {"water", EHue::Blue}, {"beach", EHue::Sand}};
    for (const SLevelSource& level : LevelSources()) {
        SCOPED_TRACE(level.file);
        const SDecodedImage map = ReadInstalledPicture(level.picture);
        ASSERT_GT(map.width, 0);
        int checked = 0;
        for (int row = 0; row < level.rows; ++row) {
            for (int column = 0; column < level.columns; ++column) {
                // A map symbol without a legend entry makes at() throw, which fails the test.
                const auto hue = hues.find(level.legend.at(level.map[row][column]));
                if (hue == hues.end() || level.builtOver.count({column, row})) {
                    continue;
                }
                // Even rows start half a tile further right: with W = 64, column 2 has its centre
                // at x = 160 in row 0 and at x = 128 in row 1. AreNeighbours below relies on the
                // same shift.
                const int x = (row % 2 == 0 ? level.W / 2 : 0) + level.W * column;
                const int y = level.E + (level.E + level.D) * row + level.Y0;
                // A few pixels each way, so one mark on the tile cannot decide.
                int agreeing = 0;
                // In odd rows the centre of column 0 lies at x = 0, so the sample 12 pixels to the
                // left would fall outside the picture; max holds it at the edge.
                for (const auto& [dx, dy] : {std::pair{0, 0}, {-12, 0}, {12, 0}, {0, -10}, {0, 10}}) {
                    agreeing += HasHue(PixelAt(map, std::max(x + dx, 0), y + dy), hue->second) ? 1 : 0;
                }
                // Three of the five samples are a majority, so up to two may land on a mark of
                // another colour.
                EXPECT_GE(agreeing, 3) << level.legend.at(level.map[row][column]) << " tile " << column << ", " << row;
                ++checked;
            }
        }
        // More than half of the tiles must really have been compared; otherwise a map full of
        // skipped terrains would pass untested.
        EXPECT_GT(checked, level.rows * level.columns / 2);
    }
}

// Even rows are shifted right by half a tile.
bool AreNeighbours(std::pair<int, int> a, std::pair<int, int> b)
{
    const auto [c1, r1] = a;
    const auto [c2, r2] = b;
    // Within a row only the tiles directly left and right count, so a tile is not its own
    // neighbour.
    if (r1 == r2) {
        return c1 - c2 == 1 || c2 - c1 == 1;
    }
    if (r1 - r2 != 1 && r2 - r1 != 1) {
        return false;
    }
    // Because of the shift, tile 3 of even row 2 touches columns 3 and 4 in rows 1 and 3, while
    // tile 3 of odd row 1 touches columns 2 and 3 in rows 0 and 2.
    return r1 % 2 == 0 ? c2 == c1 || c2 == c1 + 1 : c2 == c1 - 1 || c2 == c1;
}

// The map draws a road from tile to tile as its line lists them.
TEST(PictureContent, RoadsRunThroughNeighbouringTiles)
{
    for (const SLevelSource& level : LevelSources()) {
        for (const auto& road : level.roads) {
            // Written as i + 1 < size() because size() - 1 would wrap around to a huge number for
            // a road without tiles.
            for (size_t i = 0; i + 1 < road.size(); ++i) {
                EXPECT_TRUE(AreNeighbours(road[i], road[i + 1]))
                    << level.file << ": road from " << road[i].first << ", " << road[i].second << " to "
                    << road[i + 1].first << ", " << road[i + 1].second;
            }
        }
    }
}

TEST(PictureContent, PathArrowsAndMinimapSymbolsHaveTheirFrames)
{
    ExpectSheet("data/Wegpfeile.png", 7, 1);
    // Frames 0 to 2 are the whole top row of this sheet of three columns, and they must stay
    // blank.
    ExpectSheet("graphics/gui/Minimap_symbole.png", 3, 5, {0, 1, 2});
}

// Each of the six arrows points its own way.
TEST(PictureContent, PathArrowsDiffer)
{
    const SDecodedImage arrows = ReadInstalledPicture("data/Wegpfeile.png");
    ASSERT_GT(arrows.width, 0);
    for (int a = 0; a < 7; ++a) {
        // Starting at a + 1 compares each pair once, 21 pairs for seven frames.
        for (int b = a + 1; b < 7; ++b) {
            EXPECT_FALSE(SamePixels(arrows, CellOf(arrows, 7, 1, a), arrows, CellOf(arrows, 7, 1, b)))
                << "frames " << a << " and " << b;
        }
    }
}

// The strip holds the flag, with the health bar below it: at least 2 pixels
// of bar inside its border.
TEST(PictureContent, StatusStripFlagsAndCargoMarksFitTogether)
{
    const SDecodedImage strip = ExpectSheet("graphics/units/StackSize_Strip.png", 10, 1);
    const char* flags[] = {"graphics/gui/labelfields/OwnerFlag_USA.png", "graphics/gui/labelfields/OwnerFlag_GER.png",
                           "graphics/gui/labelfields/OwnerFlag_NEUT.png"};
    std::vector<SDecodedImage> pictures;
    for (const char* flag : flags) {
        pictures.push_back(ReadInstalledPicture(flag));
        // Stops here when a flag is missing, before its pixels are compared below.
        ASSERT_GT(pictures.back().width, 0) << flag;
        EXPECT_EQ(pictures.back().width, pictures.front().width) << flag;
        EXPECT_EQ(pictures.back().height, pictures.front().height) << flag;
    }
    EXPECT_GE(strip.height, pictures.front().height + 4);
    const SCell whole = {0, 0, pictures.front().width, pictures.front().height};
    EXPECT_FALSE(SamePixels(pictures[0], whole, pictures[1], whole));
    EXPECT_FALSE(SamePixels(pictures[0], whole, pictures[2], whole));
    EXPECT_FALSE(SamePixels(pictures[1], whole, pictures[2], whole));
    for (int a = 0; a < 10; ++a) {
        for (int b = a + 1; b < 10; ++b) {
            EXPECT_FALSE(SamePixels(strip, CellOf(strip, 10, 1, a), strip, CellOf(strip, 10, 1, b)))
                << "strip frames " << a << " and " << b;
        }
    }
    const SDecodedImage used = ReadInstalledPicture("graphics/gui/labelfields/Containerinhaltsanzeige_set.png");
    const SDecodedImage empty = ReadInstalledPicture("graphics/gui/labelfields/Containerinhaltsanzeige_unset.png");
    ASSERT_GT(used.width, 0);
    // The sizes are asserted, not just expected, because the comparison walks both pictures with
    // the size of the first.
    ASSERT_EQ(used.width, empty.width);
    ASSERT_EQ(used.height, empty.height);
    const SCell mark = {0, 0, used.width, used.height};
    EXPECT_FALSE(SamePixels(used, mark, empty, mark));
}

// Six facings in one row for every picture units.xml and bridges.xml name.
TEST(PictureContent, EveryUnitAndBridgePictureHasSixFacings)
{
    using namespace Korvath::Prototypes;
    CPrototypeDatabase& database = CPrototypeDatabase::CreateInstance();
    // The result is kept and asserted only after DestroyInstance, so a failed load does not leave
    // the instance behind for later tests. Until then both loops test loaded and do nothing
    // without it.
    const bool loaded = database.Load((std::string(KV_SOURCE_DIR) + "/content/data/prototypes/").c_str());
    // Holds the names as strings of its own, so they stay usable once the database is gone.
    std::vector<std::string> pictures;
    for (unsigned i = 0; loaded && i < database.GetUnitPrototypeCount(); ++i) {
        pictures.push_back(database.GetUnitPrototype(i)->GetTexture());
        pictures.push_back(database.GetUnitPrototype(i)->GetDestroyedTexture());
    }
    for (int id = 0; loaded && id < database.GetPrototypeCount(); ++id) {
        const CPrototype* prototype = database.GetPrototypeById(id);
        // The kind has to be tested first: the static casts below check nothing and are valid only
        // for a bridge.
        if (prototype->GetKind() == CPrototypeBridge::StaticKind) {
            pictures.push_back(static_cast<const CPrototypeBridge*>(prototype)->GetTexture());
            pictures.push_back(static_cast<const CPrototypeBridge*>(prototype)->GetDestroyedTexture());
        }
    }
    CPrototypeDatabase::DestroyInstance();
    ASSERT_TRUE(loaded);
    // A prototype may leave a picture name empty; those entries name no file to open. The
    // assertion after it makes sure that some names are left.
    pictures.erase(std::remove(pictures.begin(), pictures.end(), std::string()), pictures.end());
    ASSERT_FALSE(pictures.empty());
    for (const std::string& picture : pictures) {
        ExpectSheet(picture, 6, 1);
    }
}

// An element of colors.xml and the values its r, g, b and a must have, in that order.
struct SColorRule {
    const char* element;
    std::array<int, 4> rgba;
};

TEST(PictureContent, OverlayColorsAreComplete)
{
    CXmlDocument colors;
    ASSERT_TRUE(Support::ParseContent("ini/colors.xml", colors));
    const SColorRule rules[] = {{"fow_explored", {0, 0, 0, 110}},
                                {"highlighted_tile", {255, 255, 255, 70}},
                                {"reachable_tile", {40, 140, 255, 90}}};
    for (const SColorRule& rule : rules) {
        for (size_t channel = 0; channel < 4; ++channel) {
            // Indexing the literal picks the channel's letter: channel 1 of reachable_tile gives
            // "reachable_tile.g", expected to be 140.
            const std::string path = std::string(rule.element) + "." + "rgba"[channel];
            // Zero is a proper value here, as in the black of fow_explored, so the number alone
            // does not show that the entry exists. The flag is reset for each channel and checked
            // after the call has set it.
            bool found = false;
            EXPECT_EQ(colors.GetInt(path.c_str(), &found), rule.rgba[channel]) << path;
            EXPECT_TRUE(found) << path;
        }
    }
}

} // namespace
