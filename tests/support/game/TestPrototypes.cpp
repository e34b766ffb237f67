/*
 * Holds a small, consistent set of prototype texts and hands it out whole, as skills text, or with
 * single elements swapped. The texts refer to each other by name: units name weapons and skills,
 * weapons name attack types that the mappings pair with armour, and the mappings tie a city id to
 * a city type. A rename in one text therefore has to be followed through the others. Tests load a
 * set through SPrototypeFiles::Load, after which TestUnit finds units in the current database.
 */
#include "tests/support/game/TestPrototypes.h"

#include "game/prototypes/CPrototypeDatabase.h"
#include "game/prototypes/CPrototypeUnit.h"

#include <gtest/gtest.h>

#include <string>

namespace Support {

namespace {

// Container and capture exceptions go by unit type, not by name. The carrier's "truck" entry
// therefore covers truck, lorry and supply_truck, and since the lorry takes tanks itself, cargo
// can be nested. Depot and bunker have the same enter rule without exceptions, but only the depot
// lists a type that may capture it, the saboteur. Tank and truck share the out_of_fuel condition
// with different fuel values, 10 and -1. Changing a number here shifts the expected results of
// tests that use the unit.
const char* const Units = R"(<units>
  <unit name="tank" type="tank" texture="t.png">
    <hitpoints value="30"/><size value="10"/><range value="3"/><fuel value="10"/>
    <visualrange value="2"/><initiative value="5"/><armortype value="heavy"/>
    <max_stack_size value="3"/><preparation_times attack="0" move="0"/>
    <additional_destruction_conditions><condition value="out_of_fuel"/></additional_destruction_conditions>
    <weapons><weapon name="gun" ammunition="3" inaccuracymultiplicator="1.0"/></weapons>
    <specialskills><specialskill name="probe"/></specialskills>
  </unit>
  <unit name="howitzer" type="tank" texture="h.png">
    <hitpoints value="10"/><size value="10"/><range value="2"/><fuel value="-1"/>
    <visualrange value="2"/><initiative value="2"/><armortype value="heavy"/>
    <max_stack_size value="3"/>
    <weapons><weapon name="shell" ammunition="2" inaccuracymultiplicator="1.0"/></weapons>
  </unit>
  <unit name="truck" type="truck" texture="k.png">
    <hitpoints value="20"/><size value="10"/><range value="3"/><fuel value="-1"/>
    <visualrange value="1"/><initiative value="1"/><armortype value="light"/>
    <max_stack_size value="3"/>
    <additional_destruction_conditions><condition value="out_of_fuel"/></additional_destruction_conditions>
  </unit>
  <unit name="carrier" type="ship" texture="s.png">
    <hitpoints value="200"/><size value="50"/><range value="4"/><fuel value="-1"/>
    <visualrange value="2"/><initiative value="1"/><armortype value="naval"/>
    <max_stack_size value="1"/>
    <container>
      <enter capacity="2" can_enter="false"><unit type="tank" can_enter="true"/><unit type="truck" can_enter="true"/></enter>
      <collateral_damage min_damage_multiplier="0.5" max_damage_multiplier="0.5"/>
      <capture can_be_captured="false"/>
    </container>
  </unit>
  <unit name="lorry" type="truck" texture="l.png">
    <hitpoints value="20"/><size value="10"/><range value="3"/><fuel value="-1"/>
    <visualrange value="1"/><initiative value="1"/><armortype value="light"/>
    <max_stack_size value="2"/>
    <container>
      <enter capacity="1" can_enter="false"><unit type="tank" can_enter="true"/></enter>
      <collateral_damage min_damage_multiplier="0.5" max_damage_multiplier="0.5"/>
      <capture can_be_captured="false"/>
    </container>
  </unit>
  <unit name="specialist" type="tank" texture="t.png">
    <hitpoints value="30"/><size value="10"/><range value="3"/><fuel value="10"/>
    <visualrange value="2"/><initiative value="5"/><armortype value="heavy"/>
    <max_stack_size value="3"/>
    <weapons><weapon name="gun" ammunition="3" inaccuracymultiplicator="1.0"/></weapons>
    <specialskills>
      <specialskill name="recon"/><specialskill name="cover"/><specialskill name="mark"/>
      <specialskill name="alert"/><specialskill name="hit_and_run"/><specialskill name="camouflage"/>
      <specialskill name="uncover"/><specialskill name="block_weapons"/><specialskill name="block_container"/>
      <specialskill name="block_movement"/><specialskill name="rocket_launcher"/><specialskill name="sniper"/>
      <specialskill name="destroy_bridge"/><specialskill name="repair_bridge"/>
    </specialskills>
  </unit>
  <unit name="supply_truck" type="truck" texture="k.png">
    <hitpoints value="20"/><size value="10"/><range value="3"/><fuel value="10"/>
    <visualrange value="1"/><initiative value="1"/><armortype value="light"/>
    <max_stack_size value="3"/>
    <specialskills>
      <specialskill name="refill_fuel_vehicle"/><specialskill name="refill_ammunition_vehicle"/>
      <specialskill name="refill_hitpoints_vehicle"/>
    </specialskills>
  </unit>
  <unit name="depot" type="building" texture="d.png">
    <hitpoints value="50"/><size value="10"/><range value="0"/><fuel value="-1"/>
    <visualrange value="1"/><initiative value="1"/><armortype value="light"/>
    <max_stack_size value="1"/>
    <container>
      <enter capacity="2" can_enter="true"/>
      <collateral_damage min_damage_multiplier="0" max_damage_multiplier="0"/>
      <capture can_be_captured="false"><unit type="saboteur" can_be_captured="true"/></capture>
    </container>
    <specialskills><specialskill name="refill_fuel_building"/></specialskills>
  </unit>
  <unit name="saboteur" type="saboteur" texture="s.png">
    <hitpoints value="10"/><size value="5"/><range value="2"/><fuel value="5"/>
    <visualrange value="1"/><initiative value="1"/><armortype value="light"/>
    <max_stack_size value="1"/>
    <specialskills><specialskill name="capture_container"/></specialskills>
  </unit>
  <unit name="guard" type="infantry" texture="g.png">
    <hitpoints value="10"/><size value="5"/><range value="2"/><fuel value="-1"/>
    <visualrange value="1"/><initiative value="1"/><armortype value="light"/>
    <max_stack_size value="3"/>
    <specialskills><specialskill name="stop_capture_container"/></specialskills>
  </unit>
  <unit name="bunker" type="building" texture="b.png">
    <hitpoints value="50"/><size value="10"/><range value="0"/><fuel value="-1"/>
    <visualrange value="1"/><initiative value="1"/><armortype value="light"/>
    <max_stack_size value="1"/>
    <container>
      <enter capacity="2" can_enter="true"/>
      <collateral_damage min_damage_multiplier="0" max_damage_multiplier="0"/>
      <capture can_be_captured="false"/>
    </container>
    <specialskills><specialskill name="recon"/><specialskill name="cover"/></specialskills>
  </unit>
</units>)";

// The units above carry gun and shell; the rocket is reached only through the rocket_launcher
// skill, which also sets its ammunition. Target exceptions go by unit type: the gun excludes ships
// and the rocket excludes buildings, while the shell excludes nothing. The shell is also the only
// weapon with an explosion radius other than 0. Each attacktype needs its row in the mappings.
const char* const Weapons = R"(<weapons>
  <weapon name="gun" type="cannon" delay_in_ms="200">
    <damage attack="20" counterattack="10"/><explosionradius value="0"/><inaccuracy value="10"/>
    <range minvalue="1" maxvalue="2"/><cooldown value="1"/><attacktype value="pierce"/>
    <effects fire="muzzle_two" impact="hit"/>
    <targets can_attack="true"><unit type="ship" can_attack="false"/></targets>
  </weapon>
  <weapon name="shell" type="howitzer" delay_in_ms="300">
    <damage attack="20" counterattack="10"/><explosionradius value="4"/><inaccuracy value="40"/>
    <range minvalue="1" maxvalue="3"/><cooldown value="0"/><attacktype value="blast"/>
    <targets can_attack="true"/>
  </weapon>
  <weapon name="rocket" type="rocket" delay_in_ms="200">
    <damage attack="5" counterattack="0"/><explosionradius value="0"/><inaccuracy value="0"/>
    <range minvalue="1" maxvalue="3"/><cooldown value="0"/><attacktype value="pierce"/>
    <targets can_attack="true"><unit type="building" can_attack="false"/></targets>
  </weapon>
</weapons>)";

// By default nothing captures a fort; the exception is for the type "truck", which the lorry and
// the supply truck share with the truck.
const char* const Cities = R"(<citytypes>
  <citytype name="fort" visualrange="1">
    <capture can_be_captured="false"><unit type="truck" can_be_captured="true"/></capture>
  </citytype>
</citytypes>)";

// Each attack type lists all three armour types the units use. Pierce against heavy, at 1.5, is
// the one modifier that differs from 1, so a gun fired at a tank shows whether the table was
// applied. ID_CITY_FORT is the id CUnitTestWorld looks up for its 'f' tiles.
const char* const Mappings = R"(<mappings>
  <attack_armor>
    <attack type="pierce"><armor type="heavy" modifier="1.5"/><armor type="light" modifier="1"/><armor type="naval" modifier="1"/></attack>
    <attack type="blast"><armor type="heavy" modifier="1"/><armor type="light" modifier="1"/><armor type="naval" modifier="1"/></attack>
  </attack_armor>
  <cities><city name="ID_CITY_FORT" citytype="fort"/></cities>
  <sounds><unit type="tank"><drive_sound file="data/sounds/drive_tank.wav"/></unit></sounds>
</mappings>)";

// Plain and hill differ only in the range modifier, 1.0 against 1.5, so a changed weapon range on
// a hill comes from that value alone. Sea and blocked_terrain differ only in the exception for
// ships. CUnitTestWorld looks up plain, hill and sea by name; blocked_terrain has no map
// character, so a test has to set it on a tile itself.
const char* const Terrain = R"(<terrains>
  <terrain name="plain">
    <costs movement="1" fuel_enter="1" fuel_idle="1"><unit type="ship" movement="-1"/></costs>
    <unitmodifiers size_modifier="1.0"/><weaponmodifiers inaccuracy_modifier="1.0" range_modifier="1.0"/>
  </terrain>
  <terrain name="hill">
    <costs movement="1" fuel_enter="1" fuel_idle="1"><unit type="ship" movement="-1"/></costs>
    <unitmodifiers size_modifier="1.0"/><weaponmodifiers inaccuracy_modifier="1.0" range_modifier="1.5"/>
  </terrain>
  <terrain name="blocked_terrain">
    <costs movement="-1" fuel_enter="0" fuel_idle="0"/>
    <unitmodifiers size_modifier="1.0"/><weaponmodifiers inaccuracy_modifier="1.0" range_modifier="1.0"/>
  </terrain>
  <terrain name="sea">
    <costs movement="-1" fuel_enter="0" fuel_idle="0"><unit type="ship" movement="1"/></costs>
    <unitmodifiers size_modifier="1.0"/><weaponmodifiers inaccuracy_modifier="1.0" range_modifier="1.0"/>
  </terrain>
</terrains>)";

// Destroying needs 2 rounds and building 3, so a test can tell from the count which of the two
// values was used.
const char* const Bridges =
    R"(<bridges><bridge name="bridge" rounds_needed_to_destroy="2" rounds_needed_to_build="3"/></bridges>)";

// The road type has to stay "road", the name CUnitTestWorld asks for on '=' tiles. The critical
// hit probability is 0, so a test about critical hits needs rules of its own. The own-attack and
// enemy-attack colours are the same for all four hit types, green and red.
const char* const Rules = R"(<rules>
  <roads><road type="road" movement_multiplicator="0.5"/></roads>
  <parameters><damage>
    <critical_hit probability="0" multiplier="2"/>
    <min_damage multiplier="0.5"/>
    <explosion_damage multiplier="1"/>
    <hit type="heavy" damage_min="0.8" scale="1.2" colorROwnAttack="0" colorGOwnAttack="1" colorBOwnAttack="0" colorAOwnAttack="1"
         colorREnemyAttack="1" colorGEnemyAttack="0" colorBEnemyAttack="0" colorAEnemyAttack="1"/>
    <hit type="light" damage_min="0" scale="0.9" colorROwnAttack="0" colorGOwnAttack="1" colorBOwnAttack="0" colorAOwnAttack="1"
         colorREnemyAttack="1" colorGEnemyAttack="0" colorBEnemyAttack="0" colorAEnemyAttack="1"/>
    <hit type="explosion" damage_min="1000" scale="1" colorROwnAttack="0" colorGOwnAttack="1" colorBOwnAttack="0" colorAOwnAttack="1"
         colorREnemyAttack="1" colorGEnemyAttack="0" colorBEnemyAttack="0" colorAEnemyAttack="1"/>
    <hit type="destroyed" damage_min="1000" scale="1" colorROwnAttack="0" colorGOwnAttack="1" colorBOwnAttack="0" colorAOwnAttack="1"
         colorREnemyAttack="1" colorGEnemyAttack="0" colorBEnemyAttack="0" colorAEnemyAttack="1"/>
  </damage></parameters>
</rules>)";

// Each skill here is carried by at least one unit above: the specialist has the first fourteen,
// and supply_truck, depot, saboteur and guard share the rest. Most take effect after 1 round;
// refill_hitpoints_vehicle needs 2, which makes it the one for testing a delay. The three block
// skills keep rounds_active at 9 but num_rounds at 2 or 3, so the two durations cannot be
// confused. Only destroy_bridge sets can_disable_owner, and only refill_fuel_building is
// automatic.
const char* const Skills = R"(<skills>
  <skill name="recon" activation_type="no_target_selection">
    <active><times rounds_active="1" rounds_needed_to_take_effect="1" rounds_cooldown="2"/></active>
    <parameters><parameter name="visual_range_modifier" value="2"/></parameters></skill>
  <skill name="cover" activation_type="no_target_selection">
    <active><times rounds_active="3" rounds_needed_to_take_effect="1" rounds_cooldown="2"/></active>
    <parameters><parameter name="size_modifier" value="0.5"/></parameters></skill>
  <skill name="mark">
    <active><times rounds_active="1" rounds_needed_to_take_effect="1" rounds_cooldown="2"/></active>
    <parameters><parameter name="size_modifier" value="2"/><parameter name="min_range" value="1"/>
      <parameter name="max_range" value="2"/></parameters>
    <effects start="marked"/></skill>
  <skill name="alert" activation_type="no_target_selection">
    <active><times rounds_active="1" rounds_needed_to_take_effect="1" rounds_cooldown="2"/></active></skill>
  <skill name="hit_and_run" activation_type="no_target_selection">
    <active><times rounds_active="1" rounds_needed_to_take_effect="1" rounds_cooldown="2"/></active></skill>
  <skill name="camouflage" activation_type="no_target_selection">
    <active><times rounds_active="99" rounds_needed_to_take_effect="1" rounds_cooldown="2"/></active></skill>
  <skill name="uncover" activation_type="no_target_selection">
    <active><times rounds_active="1" rounds_needed_to_take_effect="1" rounds_cooldown="2"/></active>
    <parameters><parameter name="range" value="2.5"/></parameters></skill>
  <skill name="block_weapons">
    <active><times rounds_active="9" rounds_needed_to_take_effect="1" rounds_cooldown="4"/></active>
    <parameters><parameter name="num_rounds" value="2"/></parameters><units><unit type="tank"/></units></skill>
  <skill name="block_container">
    <active><times rounds_active="9" rounds_needed_to_take_effect="1" rounds_cooldown="4"/></active>
    <parameters><parameter name="num_rounds" value="3"/></parameters><units><unit type="building"/></units></skill>
  <skill name="block_movement">
    <active><times rounds_active="9" rounds_needed_to_take_effect="1" rounds_cooldown="4"/></active>
    <parameters><parameter name="num_rounds" value="2"/></parameters><units><unit type="tank"/></units></skill>
  <skill name="rocket_launcher">
    <active><times rounds_active="1" rounds_needed_to_take_effect="1" rounds_cooldown="2"/></active>
    <weapon name="rocket" ammunition="3"/></skill>
  <skill name="sniper">
    <active><times rounds_active="1" rounds_needed_to_take_effect="1" rounds_cooldown="2"/></active>
    <parameters><parameter name="range_modifier" value="2"/></parameters></skill>
  <skill name="destroy_bridge" activation_type="no_target_selection">
    <active can_disable_owner="true"><times rounds_active="2" rounds_needed_to_take_effect="1" rounds_cooldown="2"/></active>
    <parameters><parameter name="max_range_modifier" value="1"/></parameters><effects start="sparks"/></skill>
  <skill name="repair_bridge">
    <active><times rounds_active="2" rounds_needed_to_take_effect="1" rounds_cooldown="2"/></active>
    <parameters><parameter name="max_range_modifier" value="1"/></parameters><effects start="sparks"/></skill>
  <skill name="refill_fuel_vehicle">
    <active><times rounds_active="1" rounds_needed_to_take_effect="1" rounds_cooldown="1"/></active>
    <refill amount="5"/></skill>
  <skill name="refill_ammunition_vehicle">
    <active><times rounds_active="1" rounds_needed_to_take_effect="1" rounds_cooldown="1"/></active>
    <refill amount="4"/></skill>
  <skill name="refill_hitpoints_vehicle">
    <active><times rounds_active="2" rounds_needed_to_take_effect="2" rounds_cooldown="1"/></active>
    <refill amount="-1"/></skill>
  <skill name="refill_fuel_building" activation_type="automatic">
    <active><times rounds_active="1" rounds_needed_to_take_effect="1" rounds_cooldown="0"/></active>
    <refill amount="-1"/></skill>
  <skill name="capture_container">
    <active><times rounds_active="99" rounds_needed_to_take_effect="1" rounds_cooldown="2"/></active>
    <parameters><parameter name="rounds_until_capture" value="2"/></parameters></skill>
  <skill name="stop_capture_container">
    <active><times rounds_active="1" rounds_needed_to_take_effect="1" rounds_cooldown="2"/></active></skill>
</skills>)";

// The list's text with each named <tag> element of the given ones in place of
// that of the same name, or added at the list's end.
std::string ElementsWith(std::string text, const std::string& tag, const std::string& elements)
{
    // The name has to be the first attribute, one space after the tag. That is what keeps nested
    // entries such as <unit type="tank" .../> from being taken for whole units.
    const std::string open = "<" + tag + " name=\"";
    const std::string close = "</" + tag + ">";
    // Positions refer to the given elements, which never change, so edits to the text cannot upset
    // the search. If a name is given twice, the later element replaces the earlier one.
    for (std::size_t at = elements.find(open); at != std::string::npos; at = elements.find(open, at + 1)) {
        // The first closing tag ends the element, so nested entries of the same tag must be
        // self-closing, and the element itself must not be: it would run on to the next element's
        // closing tag.
        const std::size_t end = elements.find(close, at);
        // For <unit name="tank" at position 0, the opening is 12 characters long, so the search
        // starts at 12 and finds the quote at 16.
        const std::size_t nameEnd = elements.find('"', at + open.size());
        if (end == std::string::npos || nameEnd == std::string::npos) {
            // Marks the test as failed without leaving it; the text comes back with the
            // replacements made up to this point.
            ADD_FAILURE() << "an unclosed " << tag << " element: " << elements.substr(at);
            break;
        }
        const std::string element = elements.substr(at, end + close.size() - at);
        // The closing quote is included, so "tank" does not match a unit whose name merely begins
        // with it. In the example above this is the first 17 characters.
        const std::string opening = elements.substr(at, nameEnd + 1 - at);
        const std::size_t own = text.find(opening);
        if (own != std::string::npos) {
            // Replaces the old element through the end of its closing tag. With own at 100 and
            // </unit> found at 350, that is 350 + 7 - 100 = 257 characters. Nothing of the old
            // element is merged in.
            text.replace(own, text.find(close, own) + close.size() - own, element);
        } else {
            // The last "</" in the list belongs to its root element, so inserting there keeps the
            // new element inside the root.
            text.insert(text.rfind("</"), element + "\n");
        }
    }
    return text;
}

} // namespace

const SPrototypeFiles& TestPrototypes()
{
    // Built once on first use. The fields point at string literals, so the set and copies of it
    // stay valid for the whole run.
    static const SPrototypeFiles files{.units = Units,
                                       .weapons = Weapons,
                                       .cities = Cities,
                                       .mappings = Mappings,
                                       .terrain = Terrain,
                                       .bridges = Bridges,
                                       .rules = Rules};
    return files;
}

// Kept apart from TestPrototypes() because SPrototypeFiles has no field for skills; a test that
// needs them has to load this text itself.
const char* TestSkills()
{
    return Skills;
}

// A replaced unit must be given in full, as children left out are not taken from the original.
// SPrototypeFiles stores only character pointers, so the returned string has to be kept in a
// variable until Load() has run.
std::string TestUnitsWith(const std::string& units)
{
    return ElementsWith(Units, "unit", units);
}

// CUnitTestWorld loads the unchanged TestPrototypes(), so a changed terrain list takes effect only
// through a Load() of the test's own set.
std::string TestTerrainWith(const std::string& terrains)
{
    return ElementsWith(Terrain, "terrain", terrains);
}

// A replaced "fort" is still reached through ID_CITY_FORT, but a newly named type has no city id
// until the mappings text gives it one.
std::string TestCitiesWith(const std::string& cities)
{
    return ElementsWith(Cities, "citytype", cities);
}

void LoadShippedPrototypes()
{
    // Any existing database ends the call, whatever it was loaded from. A small set loaded earlier
    // in the same process therefore stays in place, and repeated calls load the shipped files just
    // once.
    if (Korvath::Prototypes::CPrototypeDatabase::GetInstance() != nullptr) {
        return;
    }
    const std::string folder = std::string(KV_SOURCE_DIR) + "/content/data/prototypes/";
    ASSERT_TRUE(Korvath::Prototypes::CPrototypeDatabase::CreateInstance().Load(folder.c_str()));
}

// Looks in the database that is current at the time of the call, so one must have been created
// before. Pointers fetched earlier should be fetched again after another Load().
const Korvath::Prototypes::CPrototypeUnit* TestUnit(const char* name)
{
    return Korvath::Prototypes::CPrototypeDatabase::GetInstance()->GetPrototypeAs<Korvath::Prototypes::CPrototypeUnit>(
        name);
}

} // namespace Support
