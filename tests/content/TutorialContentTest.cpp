// The tutorial's installed content: a picture and three texts for every
// page the page walk reaches, the mission texts, the GUI records the
// tutorial opens, and the tutorial levels against what the phase script
// expects of them.
#include "app/CBuyList.h"
#include "app/tutorial/CTutorial.h"
#include "game/prototypes/CPrototypeDatabase.h"
#include "game/prototypes/CPrototypeUnit.h"
#include "tests/content/InstalledFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace Korvath::Game::Tutorial;
using Korvath::Prototypes::CPrototypeDatabase;
using Korvath::Prototypes::CPrototypeUnit;

// Compares what the tutorial code asks for with what is on disk. The first tests derive page paths
// and text keys from the tutorial's own tables and functions and look for them in the installed
// files. The level tests parse the level sources with ReadLevel and look the unit names up in the
// prototype database, because a level line gives only name, place, owner and cargo, while type,
// fuel and texture come from the prototype.
const std::string ContentFolder = std::string(KV_SOURCE_DIR) + "/content/";

// Mission, phase and page all count from 0.
struct SPage {
    int mission;
    int phase;
    int page;
};

// Every page the walk shows: pages 0..entry of each phase up to the closing
// phase, whose page 0 ends the mission.
std::vector<SPage> ReachablePages()
{
    std::vector<SPage> pages;
    for (int m = 0; m < TutorialMissionCount; ++m) {
        for (int p = 0; p < TutorialPhaseCount; ++p) {
            const int entry = TutorialPageTable[m][p];
            // The table holds the last page of a phase, so an entry of 2 gives the pages 0, 1 and
            // 2. The closing entry -1 is raised to 0 and still gives its one page before the break
            // below ends the mission.
            for (int n = 0; n <= std::max(entry, 0); ++n) {
                pages.push_back({m, p, n});
            }
            if (entry == -1) {
                break;
            }
        }
    }
    return pages;
}

std::string InstalledText(const std::string& relativePath)
{
    const std::vector<std::uint8_t> bytes = Support::ReadInstalled(relativePath);
    return {bytes.begin(), bytes.end()};
}

// The text after "KEY:" in the installed German texts, "" when missing.
std::string GermanText(const std::string& texts, const std::string& key)
{
    // The newline in front ties the key to the start of a line, and the colon keeps a key ending
    // in 1 from matching one ending in 10. Callers put a newline before the whole text so that its
    // first line can be found as well.
    const std::string::size_type at = texts.find("\n" + key + ":");
    if (at == std::string::npos) {
        return "";
    }
    // The 2 stands for the newline and the colon: with a two-letter key found at 10, the colon is
    // at 13 and the text starts at 14.
    const std::string::size_type start = at + key.size() + 2;
    // On a last line without a newline, find returns npos; the length is then far too large, and
    // substr cuts it at the end of the text.
    return texts.substr(start, texts.find('\n', start) - start);
}

TEST(TutorialContent, EveryReachablePageHasItsOwnPictureAndTexts)
{
    const std::vector<SPage> pages = ReachablePages();
    // Fixes the number of pages the table yields, so a change to the table has to be repeated
    // here.
    ASSERT_EQ(pages.size(), 20u);
    const std::string texts = "\n" + InstalledText("lang/de/loka.txt");
    // The newline added above is always there, so a size of 1 means the file gave nothing.
    ASSERT_GT(texts.size(), 1u);
    std::set<std::vector<std::uint8_t>> seen;
    for (const SPage& page : pages) {
        const std::string picture = TutorialPicturePath(page.mission, page.phase, page.page);
        const Rendering::SDecodedImage decoded = Support::ReadInstalledPicture(picture);
        EXPECT_EQ(decoded.width, 360) << picture;
        EXPECT_EQ(decoded.height, 240) << picture;
        // Compares the bytes of the files: insert reports false when an identical picture is
        // already in the set.
        EXPECT_TRUE(seen.insert(Support::ReadInstalled(picture)).second) << picture << " repeats another page";
        for (const ETutorialText kind : {ETutorialText::Story, ETutorialText::Info, ETutorialText::Target}) {
            const std::string key = TutorialTextKey(kind, page.mission, page.phase, page.page);
            EXPECT_NE(GermanText(texts, key), "") << key;
        }
    }
}

TEST(TutorialContent, NoPictureForAPageThatCannotBeShown)
{
    std::set<std::string> expected;
    for (const SPage& page : ReachablePages()) {
        expected.insert(TutorialPicturePath(page.mission, page.phase, page.page));
    }
    const std::filesystem::path root = Support::InstalledPath("graphics/Tutorial");
    std::set<std::string> found;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (entry.is_regular_file()) {
            // generic_string writes forward slashes on every platform; with backslashes the paths
            // would not equal the expected ones.
            found.insert("graphics/Tutorial/" + entry.path().lexically_relative(root).generic_string());
        }
    }
    // Comparing whole sets finds a leftover picture as well as a missing one.
    EXPECT_EQ(found, expected);
}

TEST(TutorialContent, MissionTextsCaptionsAndTheTerrainChaptersExist)
{
    const std::string texts = "\n" + InstalledText("lang/de/loka.txt");
    std::vector<std::string> keys{"ID_TUTORIAL_FORWARD", "ID_TUTORIAL_ORDERS", "ID_TUTORIAL_LEAVE"};
    // The text keys count missions from 1, unlike the page table, which starts at 0.
    for (int n = 1; n <= TutorialMissionCount; ++n) {
        for (const char* kind : {"TITLE", "DESCRIPTION", "TARGETS"}) {
            keys.push_back(std::string("ID_TUTORIALMISSION_") + kind + std::to_string(n));
        }
    }
    for (const char* chapter : {"TERRAIN", "TERRAIN2"}) {
        for (const char* part : {"_TITLE", "_TEXT"}) {
            keys.push_back(std::string("ID_TOOLTIPTEXT_TUTORIAL_CHAPTER_") + chapter + part);
        }
    }
    for (const std::string& key : keys) {
        EXPECT_NE(GermanText(texts, key), "") << key;
    }
}

TEST(TutorialContent, StepDialogAndSelectionMenuRecordsAreInstalled)
{
    const std::string dialogs = InstalledText("ini/gui/Dialogs.txt");
    const std::string menus = InstalledText("ini/gui/NewMenues.txt");
    const std::string labels = InstalledText("ini/gui/LabelFields.txt");
    const std::string buttons = InstalledText("ini/gui/SimpleButtons.txt");
    // These are plain searches for the record's name; what the record contains is not looked at.
    EXPECT_NE(dialogs.find("GWID_DIALOG_TUTORIALSTEP"), std::string::npos);
    EXPECT_NE(menus.find("GWID_MENU_TUTORIALSELECTION"), std::string::npos);
    for (const char* label : {"STORYTEXT", "INFOTEXT", "TARGETTEXT", "INFOGRAPHIC"}) {
        EXPECT_NE(labels.find(std::string("GWID_LABELFIELD_DIALOGTUTORIALSTEP") + label), std::string::npos) << label;
    }
    for (const char* button :
         {"DIALOGTUTORIALSTEPCLOSE", "TUTORIALSELECTIONMENUMISSION01", "TUTORIALSELECTIONMENUMISSION02",
          "TUTORIALSELECTIONMENUMISSION03", "TUTORIALSELECTIONMENUBACK", "TUTORIALSELECTIONMENUSTART"}) {
        EXPECT_NE(buttons.find(std::string("GWID_SIMPLEBUTTON_") + button), std::string::npos) << button;
    }
}

// --- the levels, read from their sources ---

struct SUnitLine {
    int column = 0;
    int row = 0;
    std::string name;
    // Stays -1 when the line names no owner. The tests expect 0 for the player's own units and
    // places, and 1 for the units in the second level's bands.
    int owner = -1;
    std::vector<std::string> cargo;
};

struct SLevelSource {
    int columns = 0;
    int rows = 0;
    // In the order of the file, which matters where a test wants the last truck.
    std::vector<SUnitLine> units;
};

// Only "size" and "unit" lines are read, all others are passed over. A file that cannot be opened
// gives an empty level, which then fails the tests' demands for certain units.
SLevelSource ReadLevel(const std::string& name)
{
    SLevelSource level;
    std::ifstream file(ContentFolder + "levels/" + name + ".level");
    for (std::string line; std::getline(file, line);) {
        std::istringstream in(line);
        std::string word;
        in >> word;
        if (word == "size") {
            in >> level.columns >> level.rows;
        } else if (word == "unit") {
            SUnitLine unit;
            in >> unit.column >> unit.row >> unit.name;
            // The options may come in any order after the name, and unknown ones are ignored.
            for (std::string option; in >> option;) {
                if (option.rfind("owner=", 0) == 0) {
                    // "owner=" and "cargo=" are both six characters long, so substr(6) leaves the
                    // value in either case.
                    unit.owner = std::stoi(option.substr(6));
                } else if (option.rfind("cargo=", 0) == 0) {
                    std::istringstream names(option.substr(6));
                    // The names are separated by commas: "cargo=a,b" gives two entries.
                    for (std::string cargo; std::getline(names, cargo, ',');) {
                        unit.cargo.push_back(cargo);
                    }
                }
            }
            level.units.push_back(unit);
        }
    }
    return level;
}

// Creates and destroys the database singleton around each test. If loading fails, the fatal
// assertion keeps the test body from running with a null m_database.
class TutorialLevelContent : public testing::Test {
protected:
    void SetUp() override
    {
        CPrototypeDatabase& database = CPrototypeDatabase::CreateInstance();
        ASSERT_TRUE(database.Load((ContentFolder + "data/prototypes/").c_str()));
        m_database = &database;
    }
    void TearDown() override { CPrototypeDatabase::DestroyInstance(); }

    const CPrototypeUnit* Unit(const std::string& name) const
    {
        return m_database->GetPrototypeAs<CPrototypeUnit>(name.c_str());
    }
    std::string TypeOf(const SUnitLine& unit) const
    {
        const CPrototypeUnit* prototype = Unit(unit.name);
        // An unknown name gives an empty type instead of a null access.
        return prototype ? prototype->GetUnitTypeName() : "";
    }

    const CPrototypeDatabase* m_database = nullptr;
};

TEST_F(TutorialLevelContent, FirstLevelHasFuelToSpendADepotWithOneStackAndABunker)
{
    const SLevelSource level = ReadLevel("level_Tutorial01");
    int tanks = 0;
    int depots = 0;
    int bunkers = 0;
    for (const SUnitLine& unit : level.units) {
        // Fatal, because the fuel check below uses the prototype without testing it again.
        ASSERT_NE(Unit(unit.name), nullptr) << unit.name;
        if (unit.owner == 0 && TypeOf(unit) == "tank") {
            ++tanks;
            // A tank that uses no fuel has -1 and would fail here too.
            EXPECT_GE(Unit(unit.name)->GetFuel(), 3) << unit.name;
        }
        if (unit.name == "Building_usa_Fueldepot") {
            ++depots;
            EXPECT_EQ(unit.cargo.size(), 1u);
        }
        bunkers += unit.name == "Building_infatrybunker" ? 1 : 0;
    }
    EXPECT_GT(tanks, 0);
    EXPECT_EQ(depots, 1);
    EXPECT_EQ(bunkers, 1);
}

TEST_F(TutorialLevelContent, SecondLevelOpensBandByBandAndLeavesRoomForTheArtillery)
{
    const SLevelSource level = ReadLevel("level_Tutorial02");
    // The map is read in bands of rows: below 31 is the north, 31 to 49 the middle, and 50 onwards
    // lies outside both. A map of 50 rows or fewer would have no third band.
    EXPECT_GT(level.rows, 50);
    EXPECT_NE(Unit("artillery_usa_howitzer02"), nullptr);
    bool tower = false;
    bool barracks = false;
    bool middleBand = false;
    bool northBand = false;
    const SUnitLine* lastTruck = nullptr;
    for (const SUnitLine& unit : level.units) {
        if (unit.name == "Building_usa_Watchtower") {
            tower = unit.row < 50;
        }
        if (unit.name == "Building_Barraks_usa") {
            barracks = true;
            EXPECT_EQ(unit.cargo, std::vector<std::string>{"infantry_usa_saboteur01"});
        }
        // Buildings do not count. A unit in row 49 fills the middle band, one in row 30 the
        // northern one, and one in row 50 neither.
        if (unit.owner == 1 && TypeOf(unit) != "building") {
            middleBand = middleBand || (unit.row >= 31 && unit.row < 50);
            northBand = northBand || unit.row < 31;
        }
        if (unit.owner == 0 && TypeOf(unit) == "special_truck") {
            // Overwritten by each further truck, so the last one in the file remains. The pointer
            // stays valid because level.units does not change afterwards.
            lastTruck = &unit;
        }
    }
    EXPECT_TRUE(tower);
    EXPECT_TRUE(barracks);
    EXPECT_TRUE(middleBand);
    EXPECT_TRUE(northBand);
    ASSERT_NE(lastTruck, nullptr);
    // The field one column and one row on from the truck must lie on the map and be empty: for a
    // truck at column 10, row 40 that is column 11, row 41.
    EXPECT_LT(lastTruck->column + 1, level.columns);
    EXPECT_LT(lastTruck->row + 1, level.rows);
    for (const SUnitLine& unit : level.units) {
        EXPECT_FALSE(unit.column == lastTruck->column + 1 && unit.row == lastTruck->row + 1) << unit.name;
    }
}

TEST_F(TutorialLevelContent, ThirdLevelSellsTheBuyListAtItsPlaces)
{
    const std::vector<std::string> names{
        "tank_usa_infanterietank01",     "tank_usa_lighttank02", "tank_usa_mediumtank01",
        "Aircraft_usa_carrierfigther01", "Aircraft_usa_Stuka01", "artillery_usa_pak01",
        "infantry_usa_infanterie01",     "truck_usa_Fuel",       "truck_usa_Ammunition"};
    const std::vector<std::string> places{"Building_Barraks_usa", "Building_Airfield_usa"};
    for (const std::string& place : places) {
        EXPECT_NE(m_database->GetBuyingPlace(place), nullptr) << place;
    }
    for (const std::string& name : names) {
        const CPrototypeUnit* unit = Unit(name);
        ASSERT_NE(unit, nullptr) << name;
        EXPECT_TRUE(Korvath::Game::Gui::CBuyList::IsAmericanTexture(unit->GetTexture())) << name;
        bool sold = false;
        for (const std::string& place : places) {
            const auto* flag = m_database->GetBuyingPlace(place);
            // One of the places is enough for each unit. The null test is needed because the
            // EXPECT above does not end the test when a place is missing.
            sold = sold || (flag != nullptr && flag->Get(unit->GetUnitType()));
        }
        EXPECT_TRUE(sold) << name;
    }
    const SLevelSource level = ReadLevel("level_Tutorial03");
    for (const std::string& place : places) {
        bool placed = false;
        for (const SUnitLine& unit : level.units) {
            // The level must contain each place at least once under owner 0; one that belongs to
            // someone else does not count.
            placed = placed || (unit.name == place && unit.owner == 0);
        }
        EXPECT_TRUE(placed) << place;
    }
}

} // namespace
