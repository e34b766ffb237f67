// The demo installation's skills: every skill the classes know and every
// skill a unit names is defined in skills.xml with values that make it
// useful, and every text key of a skill has a German text.
#include "game/prototypes/CPrototypeBridge.h"
#include "game/prototypes/CPrototypeDatabase.h"
#include "game/prototypes/CPrototypeUnit.h"
#include "game/skills/CSkillFactory.h"
#include "game/skills/CSkillTable.h"
#include "game/skills/CSpecialSkillBase.h"
#include "game/skills/CSpecialSkillWeapon.h"
#include "game/units/CWeapon.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <set>
#include <string>

namespace {

using namespace Korvath::Game;
using Korvath::Prototypes::CPrototypeBridge;
using Korvath::Prototypes::CPrototypeDatabase;
using Korvath::Prototypes::CPrototypeUnit;

// KV_SOURCE_DIR is set by the build as a string literal. The trailing slash lets the tests append
// relative paths directly.
const std::string ContentFolder = std::string(KV_SOURCE_DIR) + "/content/";

// These strings are keys: the factory, the skill table and the text keys are all asked with them
// letter by letter, so their spelling must match the data, odd ones such as "explovive_charge_P38"
// included. The list is kept by hand. A new weapon skill has to be added here, because the weapon
// test walks this list and not the names that units give.
const char* const KnownSkills[] = {"hit_and_run",
                                   "refill_fuel_vehicle",
                                   "refill_ammunition_vehicle",
                                   "refill_hitpoints_vehicle",
                                   "refill_fuel_building",
                                   "refill_ammunition_building",
                                   "refill_hitpoints_building",
                                   "destroy_bridge",
                                   "repair_bridge",
                                   "recon",
                                   "cover",
                                   "wild_mustang",
                                   "outmaneuver",
                                   "tracer",
                                   "mark",
                                   "sniper",
                                   "rocket_launcher",
                                   "bomb_carpet",
                                   "full_fire",
                                   "bulls_eye_thunderbolt",
                                   "bulls_eye_pershing",
                                   "bulls_eye_blackdragon",
                                   "tank-buster_wolverine",
                                   "tank-buster_jackson",
                                   "bunker-buster_priest",
                                   "bunker-buster_longtom",
                                   "frag_grenade_scott",
                                   "explovive_charge_P38",
                                   "dive_fight_dauntless",
                                   "capture_container",
                                   "stop_capture_container",
                                   "camouflage",
                                   "uncover",
                                   "block_weapons",
                                   "block_container",
                                   "block_movement",
                                   "alert"};

// Loads the real content into the two singletons before each test and destroys them afterwards, so
// every test starts from freshly read data.
class SkillContent : public testing::Test {
protected:
    void SetUp() override
    {
        auto& database = CPrototypeDatabase::CreateInstance();
        // A failed ASSERT in SetUp makes the framework skip the test body but still run TearDown,
        // so missing content shows up as a load failure and not as many failed values.
        ASSERT_TRUE(database.Load((ContentFolder + "data/prototypes/").c_str()));
        ASSERT_TRUE(CSkillTable::CreateInstance().Load(ContentFolder + "data/prototypes/skills.xml"));
        // The pointers lead into the database, so this must come after the load, and they are
        // valid only until TearDown.
        for (unsigned i = 0; i < database.GetUnitPrototypeCount(); ++i) {
            units.push_back(database.GetUnitPrototype(i));
        }
    }
    void TearDown() override
    {
        // Torn down in the reverse order of creation.
        CSkillTable::DestroyInstance();
        CPrototypeDatabase::DestroyInstance();
    }

    // The names the factory knows and the names the units give.
    std::set<std::string> AllNames() const
    {
        // A set merges the two sources, so a skill that is both listed above and named by several
        // units is checked once.
        std::set<std::string> names(std::begin(KnownSkills), std::end(KnownSkills));
        for (const CPrototypeUnit* unit : units) {
            names.insert(unit->GetSpecialSkills().begin(), unit->GetSpecialSkills().end());
        }
        return names;
    }

    // The largest stack of the units that name the skill (1 when none does).
    int LargestStackNaming(const std::string& name) const
    {
        // Starts at 1 so that a weapon skill no unit names must still carry at least one round.
        // With stacks of 3 and 5 naming the skill, the result is 5.
        int largest = 1;
        for (const CPrototypeUnit* unit : units) {
            const auto& skills = unit->GetSpecialSkills();
            if (std::find(skills.begin(), skills.end(), name) != skills.end()) {
                largest = std::max(largest, unit->GetMaxStackSize());
            }
        }
        return largest;
    }

    std::vector<const CPrototypeUnit*> units;
};

// Checks each name from both sources in the table and in the factory. The name is put on the
// trace, so a failed line tells which skill it was.
TEST_F(SkillContent, EverySkillIsDefinedAndUsable)
{
    const CSkillTable& table = *CSkillTable::GetInstance();
    for (const std::string& name : AllNames()) {
        SCOPED_TRACE(name);
        // Has to come before Find. Being an ASSERT, it ends the whole test at the first undefined
        // skill, while the EXPECT lines below let the loop go on.
        ASSERT_TRUE(table.Contains(name));
        const SSkillDefinition& skill = table.Find(name);
        // The factory must know the name as well, so a unit can't name a skill that has a
        // definition but no class. No owner is needed to create one.
        EXPECT_NE(nullptr, CSkillFactory::Create(name, nullptr));
        EXPECT_FALSE(skill.autoSelected);
        EXPECT_GE(skill.roundsActive, 1);
        EXPECT_GE(skill.roundsNeededToTakeEffect, 1);
        // A skill that needs 2 rounds to take effect but is active for 1 would end before it did
        // anything.
        EXPECT_LE(skill.roundsNeededToTakeEffect, skill.roundsActive);
        EXPECT_GE(skill.roundsCooldown, 0);
        if (name.find("refill") != std::string::npos) {
            // The names carry the kind: "refill_fuel_building" must be automatic, since it serves
            // whoever is loaded, while "refill_fuel_vehicle" must let the player pick a target.
            const bool building = name.find("_building") != std::string::npos;
            EXPECT_EQ(building ? SSkillDefinition::Automatic : SSkillDefinition::Targeted, skill.activationType);
            // An amount of 0 is refused, as is any negative one other than -1.
            EXPECT_TRUE(skill.refillAmount == -1 || skill.refillAmount > 0);
        }
    }
}

TEST_F(SkillContent, ClassesFindTheValuesTheyNeed)
{
    const CSkillTable& table = *CSkillTable::GetInstance();
    // A missing parameter comes back as NAN. Every ordered comparison with NAN is false, so the
    // EXPECT_GT, EXPECT_GE and EXPECT_LT lines below fail for an absent value just as they do for
    // a wrong one.
    const auto parameter = [&](const char* skill, const char* name) {
        const auto& parameters = table.Find(skill).parameters;
        const auto found = parameters.find(name);
        return found != parameters.end() ? found->second : NAN;
    };
    EXPECT_GT(parameter("recon", "visual_range_modifier"), 1.0f);
    // These three must make the size factor smaller and the next two must make it larger. The
    // neutral factor 1.0 fails in both groups, because the skill would then change nothing.
    for (const char* name : {"cover", "wild_mustang", "outmaneuver"}) {
        EXPECT_LT(parameter(name, "size_modifier"), 1.0f) << name;
    }
    for (const char* name : {"tracer", "mark"}) {
        EXPECT_GT(parameter(name, "size_modifier"), 1.0f) << name;
        EXPECT_GE(parameter(name, "min_range"), 1.0f) << name;
        // Keeps the range from being empty: a minimum of 3 with a maximum of 2 would leave no
        // distance at which the skill could be used.
        EXPECT_GE(parameter(name, "max_range"), parameter(name, "min_range")) << name;
    }
    EXPECT_GT(parameter("sniper", "range_modifier"), 1.0f);
    EXPECT_GE(parameter("capture_container", "rounds_until_capture"), 1.0f);
    EXPECT_EQ(99, table.Find("capture_container").roundsActive);
    EXPECT_GE(parameter("uncover", "range"), 1.0f);
    EXPECT_GE(table.Find("camouflage").roundsActive, 10);
    for (const char* name : {"block_weapons", "block_container", "block_movement"}) {
        EXPECT_GE(parameter(name, "num_rounds"), 1.0f) << name;
        EXPECT_FALSE(table.Find(name).blockedUnitTypes.empty()) << name;
    }
    for (const char* name : {"destroy_bridge", "repair_bridge"}) {
        EXPECT_FALSE(table.Find(name).startEffect.empty()) << name;
    }
}

// Ties two data sources together: the rounds a bridge needs come from its own prototype, the
// rounds the skill stays active from the skill table.
TEST_F(SkillContent, BridgeWorkLastsLongEnoughForEveryBridge)
{
    const CPrototypeDatabase& database = *CPrototypeDatabase::GetInstance();
    for (int id = 0; id < database.GetPrototypeCount(); ++id) {
        // Walks the prototypes of all kinds; the cast gives nullptr for anything that is not a
        // bridge, and those are skipped.
        const auto* bridge = dynamic_cast<const CPrototypeBridge*>(database.GetPrototypeById(id));
        if (bridge == nullptr) {
            continue;
        }
        // std::pair deduces const char* for both names, although the literals differ in length, so
        // the two pairs have one type and can stand in the same list.
        for (const auto& [skill, rounds] : {std::pair{"destroy_bridge", bridge->GetRoundsNeededToDestroy()},
                                            std::pair{"repair_bridge", bridge->GetRoundsNeededToBuild()}}) {
            EXPECT_GE(rounds, 1) << bridge->GetName();
            // Work on a bridge counts the turn ends of both players, so one full round covers two
            // of them. Adding 1 before the integer division rounds up: 3 turn ends need 2 active
            // rounds, 2 need 1.
            EXPECT_GE(CSkillTable::GetInstance()->Find(skill).roundsActive, (rounds + 1) / 2)
                << skill << " on " << bridge->GetName();
        }
    }
}

// Each member of a stack needs a round of its own, so the weapon must hold at least as many as the
// largest stack that names the skill has members.
TEST_F(SkillContent, WeaponSkillsCarryAWeaponForEveryMember)
{
    for (const char* name : KnownSkills) {
        const auto skill = CSkillFactory::Create(name, nullptr);
        // A skill of another class is passed over, and so is a null result, as dynamic_cast of a
        // null pointer gives null.
        if (dynamic_cast<CSpecialSkillWeapon*>(skill.get()) == nullptr) {
            continue;
        }
        // Stops the test here, because the next line reads the weapon.
        ASSERT_NE(nullptr, skill->GetWeapon()) << name;
        EXPECT_GE(skill->GetWeapon()->GetAmmunition(), LargestStackNaming(name)) << name;
    }
}

TEST_F(SkillContent, EverySkillKeyHasAGermanText)
{
    std::ifstream file(ContentFolder + "lang/de/loka.txt", std::ios::binary);
    ASSERT_TRUE(file.good());
    std::set<std::string> keys;
    for (std::string line; std::getline(file, line);) {
        // The key is the text before the first colon. A line without a colon is ignored, and a
        // line that ends at its colon does not count, since a key without text is as good as
        // missing.
        if (const std::size_t colon = line.find(':'); colon != std::string::npos && colon + 1 < line.size()) {
            keys.insert(line.substr(0, colon));
        }
    }
    // Keys that don't follow from a skill's name and so have to be listed one by one.
    std::set<std::string> needed = {"ID_SKILL_NAME_UnknownSkill",
                                    "ID_SKILL_NAME_UnknownDescription",
                                    "ID_TOOLTIPTEXT_REFILLFUEL",
                                    "ID_TOOLTIPTEXT_REFILLAMMUNITION",
                                    "ID_TOOLTIPTEXT_REFILLHITPOINTS",
                                    "ID_TOOLTIPTEXT_INFINITE",
                                    "ID_CAPTURE_SUCCESS",
                                    "ID_CAPTURE_FAILED_SABOTEUR_DIED",
                                    "ID_CAPTURE_FAILED_SABOTEUR_SURVIVED"};
    for (const std::string& name : AllNames()) {
        // Three keys for each skill: "recon" needs ID_SKILL_NAME_recon, ID_SKILL_DESCRIPTION_recon
        // and ID_SKILL_NAME_DESCRIPTION_recon.
        for (const char* prefix : {"ID_SKILL_NAME_", "ID_SKILL_DESCRIPTION_", "ID_SKILL_NAME_DESCRIPTION_"}) {
            needed.insert(prefix + name);
        }
    }
    for (const std::string& key : needed) {
        // The keys are in a set, so the count is 1 for a present key and 0 for a missing one.
        EXPECT_EQ(1u, keys.count(key)) << key;
    }
}

} // namespace
