/*
 * Tests reading skill definitions from XML into a CSkillTable and finding them by name. A helper
 * parses a text and returns the filled table, and the tests compare its definitions with what the
 * elements say or leave out. The test world is built before the helper runs, since unit types
 * named in the text are looked up among the loaded prototypes. The last test covers a file that
 * cannot be loaded.
 */
#include "game/skills/CSkillTable.h"

#include "engine/xml/CXmlDocument.h"
#include "game/prototypes/CTypeEnumeration.h"
#include "tests/support/game/missions/CSkillTestWorld.h"

#include <gtest/gtest.h>

namespace {

using Korvath::Game::CSkillTable;
using Korvath::Game::SSkillDefinition;

// A table read from the XML text, with the test prototypes' unit types.
CSkillTable Read(const char* xml)
{
    CXmlDocument document;
    // EXPECT and not ASSERT, because GoogleTest's fatal assertions work only in functions that
    // return void.
    EXPECT_TRUE(document.ParseBuffer(xml));
    CSkillTable table;
    table.Read(document);
    // The document ends with this function, so the table must hold its own copy of what it read.
    return table;
}

TEST(SkillTable, ElementsWithoutTimesOrWithPartialTimes)
{
    const Support::CSkillTestWorld world;
    const CSkillTable table = Read(R"(<any>
      <skill name="bare"/>
      <skill name="partial"><active><times rounds_cooldown="5"/></active></skill>
      <skill name="partial">ignored: the first of a name counts<active><times rounds_cooldown="7"/></active></skill>
    </any>)");

    // Without a times element the defaults hold: 1 round active, 1 until the effect and 3 of
    // cooldown.
    const SSkillDefinition& bare = table.Find("bare");
    EXPECT_TRUE(bare.found);
    EXPECT_EQ(SSkillDefinition::Targeted, bare.activationType);
    EXPECT_EQ(1, bare.roundsActive);
    EXPECT_EQ(1, bare.roundsNeededToTakeEffect);
    EXPECT_EQ(3, bare.roundsCooldown);
    EXPECT_TRUE(bare.usableByDefault);
    EXPECT_TRUE(bare.startEffect.empty());
    EXPECT_TRUE(bare.stopEffectsWhenDeactivated);
    EXPECT_FALSE(bare.hasWeapon);

    // Once a times element is there, an attribute it leaves out counts as 0, not as the default 1.
    // The cooldown of 5 shows that the second entry of this name, with its 7, was passed over.
    const SSkillDefinition& partial = table.Find("partial");
    EXPECT_EQ(0, partial.roundsActive);
    EXPECT_EQ(0, partial.roundsNeededToTakeEffect);
    EXPECT_EQ(5, partial.roundsCooldown);

    // An unknown name still gives a definition filled with defaults, so a caller must look at
    // found and not at the numbers.
    EXPECT_FALSE(table.Find("missing").found);
    EXPECT_EQ(3, table.Find("missing").roundsCooldown);
}

TEST(SkillTable, KeywordsBoolTextsParametersAndUnitTypes)
{
    const Support::CSkillTestWorld world;
    const CSkillTable table = Read(R"(<skills>
      <skill name="a" activation_type="automatic" auto_selected="">
        <active can_disable_owner="NULL" can_disable_target="False" can_be_activated="0">
          <unit type="tank" can_be_activated="yes"/><unit type="no_such_type" can_be_activated="1"/>
        </active>
        <parameters><parameter name="range" value="2.5"/><parameter name="range" value="9"/></parameters>
        <effects/><refill amount="-1"/><weapon name="rocket" ammunition="4"/>
        <units><unit type="truck"/><unit type="no_such_type"/></units>
      </skill>
      <skill name="b" activation_type="always_active"/>
      <skill name="c" activation_type="no_target_selection"/>
      <skill name="d" activation_type="Automatic"/>
    </skills>)");

    const SSkillDefinition& a = table.Find("a");
    EXPECT_EQ(SSkillDefinition::Automatic, a.activationType);
    EXPECT_TRUE(a.autoSelected); // an empty text is true
    EXPECT_FALSE(a.canDisableOwner);
    EXPECT_FALSE(a.canDisableTarget);
    // can_be_activated on the active element is the default, and the nested unit entries override
    // it by type: a tank may use this skill although the default says no.
    EXPECT_FALSE(a.usableByDefault);
    const int tank = Korvath::Prototypes::GetUnitTypeId("tank");
    ASSERT_EQ(1u, a.usableByUnitType.size());
    EXPECT_TRUE(a.usableByUnitType.at(tank));
    // Of two parameters with one name the first counts: 2.5, not 9.
    EXPECT_FLOAT_EQ(2.5f, a.parameters.at("range"));
    EXPECT_EQ("0", a.startEffect); // names no effect
    EXPECT_EQ(-1, a.refillAmount);
    EXPECT_TRUE(a.hasWeapon);
    EXPECT_EQ("rocket", a.weaponName);
    EXPECT_EQ(4, a.weaponAmmunition);
    EXPECT_EQ(std::vector<int>{Korvath::Prototypes::GetUnitTypeId("truck")}, a.blockedUnitTypes);
    // The unknown type registered nothing.
    EXPECT_EQ(-1, Korvath::Prototypes::GetUnitTypeId("no_such_type"));

    EXPECT_EQ(SSkillDefinition::AlwaysActive, table.Find("b").activationType);
    EXPECT_EQ(SSkillDefinition::NoTargetSelection, table.Find("c").activationType);
    EXPECT_EQ(SSkillDefinition::Targeted, table.Find("d").activationType); // keywords are case-sensitive
}

// A failed Load returns false and leaves a table that can still be asked.
TEST(SkillTable, MissingFileLeavesTheTableEmpty)
{
    CSkillTable table;
    EXPECT_FALSE(table.Load("no/such/skills.xml"));
    EXPECT_FALSE(table.Contains("recon"));
    EXPECT_FALSE(table.Find("recon").found);
}

} // namespace
