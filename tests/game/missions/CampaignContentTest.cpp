// The shipped campaign: missions 1..K in order with their levels, music and
// texts; goals that name what the levels hold; buyable units that exist.
#include "engine/xml/CXmlDocument.h"
#include "game/missions/CCampaign.h"
#include "game/missions/goals/CMissionGoalCaptureCity.h"
#include "game/missions/goals/CMissionGoalConquerUnitOnTile.h"
#include "game/missions/goals/CMissionGoalDestroyUnit.h"
#include "game/missions/goals/CMissionGoalDestroyUnitOnTile.h"
#include "game/missions/goals/CMissionGoalRepairUnitOnTile.h"
#include "game/prototypes/CPrototypeDatabase.h"
#include "game/prototypes/CPrototypeUnit.h"
#include "game/prototypes/CTypeEnumeration.h"
#include "game/world/level/CLevelFileReader.h"
#include "game/world/level/CLevelFileResolver.h"
#include "tests/support/game/missions/CMissionTestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>

namespace MissionTests {
namespace {

using namespace Korvath::Game;
using Korvath::Prototypes::CPrototypeDatabase;
using Korvath::Prototypes::CPrototypeUnit;

// Two roots are in use: texts, campaign XML and level sources come from the source tree, compiled
// levels and music from the game folder. Both end in a slash because the paths are built by plain
// concatenation.
const std::string SourceFolder = std::string(KV_SOURCE_DIR) + "/content/";
const std::string GameFolder = std::string(KV_GAME_DIR) + "/";

std::set<std::string> TextKeys()
{
    std::ifstream file(SourceFolder + "lang/de/loka.txt", std::ios::binary);
    std::set<std::string> keys;
    for (std::string line; std::getline(file, line);) {
        // The key is the text before the first colon; a line without one goes in whole. If the
        // file cannot be opened the set stays empty, and each lookup of a key then fails.
        keys.insert(line.substr(0, line.find(':')));
    }
    return keys;
}

bool HasSkill(const CPrototypeUnit& unit, const char* skill)
{
    const auto& skills = unit.GetSpecialSkills();
    return std::find(skills.begin(), skills.end(), skill) != skills.end();
}

// The stack a level starts on a tile; null when none.
const SLevelTile* StackOn(const SLevelContent& level, int column, int row)
{
    // Goal tiles come from the campaign file and need not fit the level, so the range is checked
    // before the tile is read. A tile off the level counts as having no stack.
    if (column < 0 || row < 0 || column >= level.columns || row >= level.rows) {
        return nullptr;
    }
    const SLevelTile& tile = level.Tile(column, row);
    // The pointer leads into the level's own tiles, so it must not be used after the SLevelContent
    // is gone.
    return tile.unit != nullptr ? &tile : nullptr;
}

bool LevelHas(const SLevelContent& level, int owner, const char* skill)
{
    return std::any_of(level.tiles.begin(), level.tiles.end(), [&](const SLevelTile& tile) {
        // The unit pointer is tested first because most checks here read through it, and a tile
        // without a stack has none.
        return tile.unit != nullptr && tile.owner == owner && HasSkill(*tile.unit, skill);
    });
}

class CampaignContent : public ::testing::Test {
protected:
    // A failed ASSERT in SetUp makes the framework skip the test body, so the tests can use the
    // campaign without checking it again.
    void SetUp() override { ASSERT_TRUE(campaign.Load((SourceFolder + "data/prototypes/campaigns.xml").c_str())); }

    // The level of mission N as the game reads it.
    bool LoadLevel(int number, SLevelContent& content)
    {
        const std::string path = GameFolder + "data/levels/level_" + std::to_string(number) + ".lvl";
        SLevelFile file;
        std::string error;
        // Resolve runs only when the file could be read, so the error text belongs to the step
        // that failed. The failure is reported with EXPECT since this function returns a value;
        // the caller decides whether to go on.
        const bool read = CLevelFileReader::ReadFile(path, file, error) &&
                          CLevelFileResolver::Resolve(file, *CPrototypeDatabase::GetInstance(), content, error);
        EXPECT_TRUE(read) << error;
        return read;
    }

    void CheckGoalTile(const SLevelContent& level, const CMissionGoalOnTile& goal, int owner)
    {
        for (const auto& place : goal.GetTiles()) {
            const SLevelTile* stack = StackOn(level, place.column, place.row);
            // This ends only this function, not the test that called it. Callers that need the
            // stack afterwards must look for it again.
            ASSERT_NE(stack, nullptr) << "no stack on (" << place.column << ", " << place.row << ")";
            EXPECT_EQ(stack->owner, owner) << "(" << place.column << ", " << place.row << ")";
        }
    }

    void CheckConquest(const SLevelContent& level, const CMissionGoalConquerUnitOnTile& goal)
    {
        CheckGoalTile(level, goal, 1);
        // The type id is looked up once by name, because the capture rules are asked by id.
        const int saboteur = Korvath::Prototypes::GetUnitTypeId("infantry_saboteur");
        for (const auto& place : goal.GetTiles()) {
            const SLevelTile* carrier = StackOn(level, place.column, place.row);
            // Needed even after CheckGoalTile: a failure there returns to this function, which
            // would then read through a null pointer.
            ASSERT_NE(carrier, nullptr);
            const auto* rules = carrier->unit->GetContainerRules();
            // Without container rules there is nothing to ask about capture, so a unit that lacks
            // them cannot be the target of this goal.
            ASSERT_NE(rules, nullptr) << carrier->unit->GetName();
            EXPECT_TRUE(rules->canBeCaptured.Get(saboteur)) << carrier->unit->GetName();
            EXPECT_EQ(carrier->stackSize, 1);
        }
        // The goal needs both sides in the level: owner 0 has a stack that can capture a
        // container, and owner 1 has one with the skill that counters it.
        EXPECT_TRUE(LevelHas(level, 0, "capture_container"));
        EXPECT_TRUE(LevelHas(level, 1, "stop_capture_container"));
    }

    // Declared before the campaign, so it is built first and destroyed last.
    Support::CMissionTestWorld world;
    CCampaign campaign;
};

TEST_F(CampaignContent, MissionsAreNumberedWithMusicTextsAndLevels)
{
    const std::set<std::string> keys = TextKeys();
    const auto& missions = campaign.GetMissions();
    ASSERT_GE(missions.size(), 3u);
    for (size_t i = 0; i < missions.size(); ++i) {
        // Missions count from 1 and the list from 0, so entry 0 must be "mission1" and use
        // level_1.
        const std::string number = std::to_string(i + 1);
        const CMission& mission = *missions[i];
        SCOPED_TRACE(mission.GetName());
        EXPECT_EQ(mission.GetName(), "mission" + number);
        EXPECT_GT(mission.GetMaxRounds(), 0);
        EXPECT_TRUE(std::filesystem::is_regular_file(GameFolder + mission.GetMusicFile())) << mission.GetMusicFile();
        EXPECT_TRUE(std::filesystem::is_regular_file(SourceFolder + "levels/level_" + number + ".level"));
        EXPECT_GT(mission.GetStartCredits(0), 0);
        EXPECT_GT(mission.GetStartCredits(1), 0);
        // These keys end in the number, as in ID_MISSION_TITLE1, while the two checked below end
        // in the mission's name, as in ID_MISSION_TIP_mission1.
        for (const char* key : {"ID_MISSION_TITLE", "ID_MISSION_DESCRIPTION", "ID_MISSION_TARGETS"}) {
            EXPECT_TRUE(keys.contains(key + number)) << key + number;
        }
        EXPECT_TRUE(keys.contains("ID_MISSION_TIP_" + mission.GetName()));
        EXPECT_TRUE(keys.contains("ID_MISSION_NAME_" + mission.GetName()));
        // Goals are kept per player, so both lists are searched for missing descriptions.
        for (const CPlayer* player : {world.human(), world.enemy()}) {
            for (const CMissionGoal* goal : mission.GetGoals(player)) {
                EXPECT_TRUE(keys.contains(goal->GetDescription())) << goal->GetDescription();
            }
        }
    }
}

TEST_F(CampaignContent, MissionNamesFitSaveFileNames)
{
    std::ifstream file(SourceFolder + "lang/de/loka.txt", std::ios::binary);
    int names = 0;
    for (std::string line; std::getline(file, line);) {
        // With 0 as the last position to try, rfind matches only at the start of the line, so it
        // works as a prefix test.
        if (line.rfind("ID_MISSION_NAME_", 0) != 0) {
            continue;
        }
        ++names;
        const std::string text = line.substr(line.find(':') + 1);
        EXPECT_LE(text.size(), 39u) << line;
        // Only printable ASCII without slashes, backslash and hyphen passes. Bytes of umlauts fail
        // whether char is signed or not: they are either negative or at least 0x80. The file is
        // read in binary, so a carriage return at the end of the line would fail as well.
        EXPECT_TRUE(std::all_of(text.begin(), text.end(), [](char c) {
            return c >= 0x20 && c < 0x7F && c != '/' && c != '-' && c != '\\';
        })) << line;
    }
    // One name for each mission; this also fails when the text file could not be opened and the
    // loop checked nothing.
    EXPECT_EQ(names, static_cast<int>(campaign.GetMissions().size()));
}

TEST_F(CampaignContent, GoalsNameWhatTheLevelsHold)
{
    // Collected over all missions, since a single mission need not use every goal type.
    std::set<std::string> typesUsed;
    const std::set<std::string> keys = TextKeys();
    for (size_t i = 0; i < campaign.GetMissions().size(); ++i) {
        const CMission& mission = *campaign.GetMissions()[i];
        SCOPED_TRACE(mission.GetName());
        SLevelContent level;
        // LoadLevel has already reported the failure, so the other missions are still checked.
        if (!LoadLevel(static_cast<int>(i) + 1, level)) {
            continue;
        }
        std::set<std::string> cities;
        for (const SLevelTile& tile : level.tiles) {
            // Index 0 means that the tile has no city. A name found on several tiles is kept once
            // by the set.
            if (tile.cityIndex > 0) {
                cities.insert(CPrototypeDatabase::GetInstance()->GetCityMapping(tile.cityIndex)->name);
            }
        }
        for (const std::string& city : cities) {
            EXPECT_TRUE(keys.contains(city)) << city;
        }
        const auto goals = mission.GetGoals(world.human());
        EXPECT_TRUE(
            std::any_of(goals.begin(), goals.end(), [](const CMissionGoal* goal) { return goal->IsPrimary(); }));
        for (const CMissionGoal* goal : goals) {
            // The casts pick the check by the goal's class. A goal of any other class passes
            // through without a check and is not counted.
            if (const auto* capture = dynamic_cast<const CMissionGoalCaptureCity*>(goal)) {
                typesUsed.insert("capture_city");
                EXPECT_TRUE(cities.contains(capture->GetCityName())) << capture->GetCityName();
            } else if (dynamic_cast<const CMissionGoalDestroyUnit*>(goal) != nullptr) {
                typesUsed.insert("destroy_unit");
            } else if (const auto* destroy = dynamic_cast<const CMissionGoalDestroyUnitOnTile*>(goal)) {
                typesUsed.insert("destroy_unit_on_tile");
                // Targets to destroy must belong to owner 1, while stacks to repair, below, must
                // belong to owner 0, the human side.
                CheckGoalTile(level, *destroy, 1);
            } else if (const auto* repair = dynamic_cast<const CMissionGoalRepairUnitOnTile*>(goal)) {
                typesUsed.insert("repair_unit_on_tile");
                CheckGoalTile(level, *repair, 0);
                EXPECT_LT(repair->GetLifeDrainPercentage(), 100);
                // The repair goal can be met only if the human side starts with a unit that can
                // restore hit points of vehicles.
                EXPECT_TRUE(LevelHas(level, 0, "refill_hitpoints_vehicle"));
            } else if (const auto* conquer = dynamic_cast<const CMissionGoalConquerUnitOnTile*>(goal)) {
                typesUsed.insert("conquer_unit_on_tile");
                CheckConquest(level, *conquer);
            }
        }
        // The opponent wins by destroying everything, or not by goals.
        for (const CMissionGoal* goal : mission.GetGoals(world.enemy())) {
            EXPECT_NE(dynamic_cast<const CMissionGoalDestroyUnit*>(goal), nullptr);
            EXPECT_TRUE(goal->IsPrimary());
        }
    }
    // Each of the five goal types above must occur at least once in the campaign, so none of the
    // branches goes unused.
    EXPECT_EQ(typesUsed.size(), 5u);
}

// Reads the XML directly instead of asking CCampaign, so the check covers the unit names as they
// are written in the file.
TEST_F(CampaignContent, EveryListedUnitExists)
{
    std::ifstream file(SourceFolder + "data/prototypes/campaigns.xml", std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    CXmlDocument xml;
    ASSERT_TRUE(xml.ParseBuffer(text.c_str()));
    ASSERT_TRUE(xml.EnterChild("missions.availability_units"));
    std::set<int> parties;
    do {
        // The insert reports false for a party seen before, so a second list for the same party
        // fails here.
        EXPECT_TRUE(parties.insert(xml.GetInt("party")).second);
        // The walk over the units moves the reader's position. The matching pop returns to the
        // current list, from which NextSibling can find the next one.
        xml.PushPosition();
        for (bool unit = xml.EnterChild("unit"); unit; unit = xml.NextSibling("unit")) {
            const std::string name = xml.GetString("name");
            EXPECT_NE(CPrototypeDatabase::GetInstance()->GetPrototypeAs<CPrototypeUnit>(name.c_str()), nullptr) << name;
        }
        xml.PopPosition();
    } while (xml.NextSibling("availability_units"));
    // Both parties must have a list, and there must be no list for a third.
    EXPECT_EQ(parties, (std::set<int>{0, 1}));
}

} // namespace
} // namespace MissionTests
