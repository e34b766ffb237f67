/*
 * Builds the small game that skill tests run in, from XML texts held in this file. The world's
 * constructor loads the prototypes, reads the skill definitions, installs the skill factory and
 * then lays out a level of plain tiles. While it runs, units and skills reach the outside through
 * one services object, which records voices, effects and floating texts for the tests to read.
 * Unit services, skill services, factory and skill table are shared by the whole process, so the
 * destructors clear them again, after the units have left.
 */
#include "tests/game/skills/CSkillTestWorld.h"

#include "engine/xml/CXmlDocument.h"
#include "game/missions/CBridge.h"
#include "game/prototypes/CPrototypeBridge.h"
#include "game/prototypes/CPrototypeDatabase.h"
#include "game/prototypes/CPrototypeTerrain.h"
#include "game/skills/CSkillFactory.h"
#include "game/skills/CSkillTable.h"
#include "game/skills/CSpecialSkillBase.h"
#include "game/units/CSpecialSkill.h"
#include "game/units/CUnitCommander.h"
#include "game/units/CUnitMember.h"
#include "game/units/IUnitView.h"
#include "game/world/CEventManager.h"
#include "game/world/CGridTile.h"
#include "game/world/SGameEvent.h"
#include "tests/support/game/CFlatLevel.h"
#include "tests/support/game/SPrototypeFiles.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace SkillTests {

using namespace Korvath::Game;
using Korvath::Prototypes::CPrototypeBridge;
using Korvath::Prototypes::CPrototypeDatabase;
using Korvath::Prototypes::CPrototypeTerrain;

namespace {

// The specialist and the tank have the same figures and the same type, and differ in the skills
// alone, so a unit list naming the type tank matches both. Each skill named here has its entry in
// Skills below, and the weapon gun has its entry in Weapons; a renamed one must change in both
// places. The depot refuses capture in general but allows it to the type saboteur.
const char* const Units = R"(<units>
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
  <unit name="tank" type="tank" texture="t.png">
    <hitpoints value="30"/><size value="10"/><range value="3"/><fuel value="10"/>
    <visualrange value="2"/><initiative value="5"/><armortype value="heavy"/>
    <max_stack_size value="3"/>
    <weapons><weapon name="gun" ammunition="3" inaccuracymultiplicator="1.0"/></weapons>
  </unit>
  <unit name="truck" type="truck" texture="k.png">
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
</units>)";

// Both weapons have neither inaccuracy nor explosion radius, which keeps the outcome of a shot
// predictable. The gun is carried by units, whereas the rocket comes in through the
// rocket_launcher skill and may not attack the type building.
const char* const Weapons = R"(<weapons>
  <weapon name="gun" type="cannon" delay_in_ms="200">
    <damage attack="5" counterattack="5"/><explosionradius value="0"/><inaccuracy value="0"/>
    <range minvalue="1" maxvalue="2"/><cooldown value="1"/><attacktype value="pierce"/>
    <targets can_attack="true"/>
  </weapon>
  <weapon name="rocket" type="rocket" delay_in_ms="200">
    <damage attack="5" counterattack="0"/><explosionradius value="0"/><inaccuracy value="0"/>
    <range minvalue="1" maxvalue="3"/><cooldown value="0"/><attacktype value="pierce"/>
    <targets can_attack="true"><unit type="building" can_attack="false"/></targets>
  </weapon>
</weapons>)";

// The type name fort is what the cities entry in Mappings points to, so the two must stay equal.
const char* const Cities =
    R"(<citytypes><citytype name="fort" visualrange="1"><capture can_be_captured="false"/></citytype></citytypes>)";

// Covers the one attack type of the weapons, pierce, against both armor types of the units, heavy
// and light. The modifier of 1 leaves the attack value as it is.
const char* const Mappings = R"(<mappings>
  <attack_armor><attack type="pierce"><armor type="heavy" modifier="1"/><armor type="light" modifier="1"/></attack></attack_armor>
  <cities><city name="ID_CITY_FORT" citytype="fort"/></cities>
</mappings>)";

// The constructor looks up plain by name and puts it on the tiles of the level. Its modifiers of
// 1.0 leave unit size and weapon range unchanged, so a changed size in a test comes from a skill.
// The second terrain is there for tests that set it on a tile themselves.
const char* const Terrain = R"(<terrains>
  <terrain name="plain">
    <costs movement="1" fuel_enter="1" fuel_idle="0"/>
    <unitmodifiers size_modifier="1.0"/><weaponmodifiers inaccuracy_modifier="1.0" range_modifier="1.0"/>
  </terrain>
  <terrain name="blocked_terrain">
    <costs movement="-1" fuel_enter="0" fuel_idle="0"/>
    <unitmodifiers size_modifier="1.0"/><weaponmodifiers inaccuracy_modifier="1.0" range_modifier="1.0"/>
  </terrain>
</terrains>)";

// AddBridge looks this type up by its name. Destroying takes 2 rounds and building 3, so a mix-up
// of the two directions shows in the numbers.
const char* const Bridges =
    R"(<bridges><bridge name="bridge" rounds_needed_to_destroy="2" rounds_needed_to_build="3"/></bridges>)";

// A critical hit has probability 0, so its multiplier of 2 does not come into play, and the other
// damage multipliers are 1.
const char* const Rules = R"(<rules>
  <roads><road type="road" movement_multiplicator="0.5"/></roads>
  <parameters><damage>
    <critical_hit probability="0" multiplier="2"/><min_damage multiplier="1"/><explosion_damage multiplier="1"/>
    <hit type="light" damage_min="0" scale="1" colorROwnAttack="0" colorGOwnAttack="1" colorBOwnAttack="0" colorAOwnAttack="1"
         colorREnemyAttack="1" colorGEnemyAttack="0" colorBEnemyAttack="0" colorAEnemyAttack="1"/>
  </damage></parameters>
</rules>)";

// The definitions used when the constructor gets no text of its own. An entry without
// activation_type, such as mark, is read as Targeted. The times are kept short so that a test
// needs few turns, except where a skill should outlast the test, as the 99 rounds of camouflage
// and capture_container. In the block skills num_rounds differs from rounds_active, for example 2
// against 9 for block_weapons, so a test can tell which of the two ends the block.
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

// Keeps the floating texts; everything else is silent.
class CTextView final : public IUnitView {
public:
    void SetDirection(int frame) override { m_direction = frame; }
    int GetDirection() const override { return m_direction; }
    void SetStackSize(int) override {}
    void SetHitTime(std::uint32_t) override {}
    void ShowQuestTarget(bool) override {}
    void OnStackRemoved() override {}
    // Color, time and the other arguments are dropped, so tests can compare the wording and its
    // order but not the look.
    void AddFloatingText(const std::string& text, const CColor&, std::uint32_t, bool, float) override
    {
        texts.push_back(text);
    }
    void AddFireEffect(const Korvath::Prototypes::CPrototypeWeapon*, std::uint32_t) override {}
    void AddImpactEffect(const Korvath::Prototypes::CPrototypeWeapon*, std::uint32_t, bool) override {}
    void AddDestroyEffect(const Korvath::Prototypes::CPrototypeWeapon*, std::uint32_t) override {}
    bool IsQuestTargetShown() const override { return false; }
    // Kept until the level goes, so the tests can read it after the stack left.
    bool IsFinished() const override { return false; }
    void Update(int) override {}
    void OnTurnPassed() override {}
    // The view is tied to no tile; a test asks the stack for its place instead.
    Korvath::Game::CGridTile* GetTile() const override { return nullptr; }

    std::vector<std::string> texts;

private:
    int m_direction = 0;
};

} // namespace

// --- Services ----------------------------------------------------------------

CSkillTestServices::CSkillTestServices()
{
    // Registers this very object for the whole process, so it must stay at its address, and two of
    // them must not live at once: the second would replace the first, and whichever ends first
    // would clear the pointers for both.
    SetUnitServices(this);
    SetSkillServices(this);
}

// Clears the pointers so that nothing calls into a destroyed object. CSkillTestWorld lets its
// units leave before this runs.
CSkillTestServices::~CSkillTestServices()
{
    SetSkillServices(nullptr);
    SetUnitServices(nullptr);
}

// TextsOf relies on the views being of this class.
std::unique_ptr<IUnitView> CSkillTestServices::CreateView(CUnitCommander&)
{
    return std::make_unique<CTextView>();
}

void CSkillTestServices::PlaySound(AudioHelper::CAudioNode&, const std::string&, bool) {}

// Party and unit type are ignored. The voice is noted once per request, so a voice asked for twice
// stands in the list twice.
std::string CSkillTestServices::GetVoiceSample(int, const std::string&, const std::string& voice)
{
    voices.push_back(voice);
    return {};
}

// Stands in for a visible effect with a number. Handles start at 1 and rise by one, and the
// effect's name is not kept.
std::uint64_t CSkillTestServices::AttachUnitEffect(CUnitCommander&, const std::string&)
{
    unitEffects.push_back(m_nextHandle);
    // Returns the number just noted and then moves on: the first two calls give 1 and 2.
    return m_nextHandle++;
}

// Takes the handle out of the list of open effects: after handles 1 and 2, detaching 1 leaves 2.
// An unknown handle changes nothing, so a test looks at what remains and not at the number of
// calls.
void CSkillTestServices::DetachUnitEffect(CUnitCommander&, std::uint64_t handle)
{
    std::erase(unitEffects, handle);
}

// The bridge calls go on to the game's own bridge services, so a state that a skill sets is really
// set on the bridge. The pointer is passed as it comes, null included.
int CSkillTestServices::GetBridgeState(const CBridge* bridge)
{
    return m_bridges.GetBridgeState(bridge);
}

int CSkillTestServices::GetBridgeRounds(const CBridge& bridge, bool destroy)
{
    return m_bridges.GetBridgeRounds(bridge, destroy);
}

void CSkillTestServices::SetBridgeState(CBridge& bridge, int state)
{
    m_bridges.SetBridgeState(bridge, state);
}

// The count goes up at the call, whatever handle comes back. That handle belongs to m_bridges and
// has nothing to do with the numbers given to unit effects.
int CSkillTestServices::AttachBridgeEffect(CBridge& bridge, const std::string& effect)
{
    ++bridgeEffectsAttached;
    return m_bridges.AttachBridgeEffect(bridge, effect);
}

// Counted apart from the attached effects, and neither count goes down. A test can thus see that
// an effect came and went, which a single running number would hide.
void CSkillTestServices::DetachBridgeEffect(CBridge& bridge, int handle)
{
    ++bridgeEffectsDetached;
    m_bridges.DetachBridgeEffect(bridge, handle);
}

// The reference belongs to the stack's view and lasts no longer than that view.
const std::vector<std::string>& TextsOf(const CUnitCommander& stack)
{
    // A cast to a reference throws std::bad_cast for a view of another class, so a wrong view
    // fails the test at once.
    return dynamic_cast<const CTextView&>(*stack.GetView()).texts;
}

// --- World -------------------------------------------------------------------

const char* CSkillTestWorld::DefaultSkills()
{
    return Skills;
}

// The steps build on each other. Prototypes come first because reading the skills looks up unit
// types, and a type unknown at that moment is left out of the skill's lists. The factory must be
// in place before a test places units, since their members get their skills from it. The tiles can
// be reached once the level is loaded. The services member is already registered when this body
// starts.
CSkillTestWorld::CSkillTestWorld(const char* skillsXml)
{
    const Support::SPrototypeFiles files{.units = Units,
                                         .weapons = Weapons,
                                         .cities = Cities,
                                         .mappings = Mappings,
                                         .terrain = Terrain,
                                         .bridges = Bridges,
                                         .rules = Rules};
    files.Load();
    CXmlDocument skills;
    // A given text replaces the fixture's definitions as a whole; nothing is merged. A skill it
    // does not name is then looked up without success and gets the table's defaults. EXPECT is
    // used because GoogleTest's fatal assertions do not compile in a constructor.
    EXPECT_TRUE(skills.ParseBuffer(skillsXml != nullptr ? skillsXml : Skills));
    CSkillTable::CreateInstance().Read(skills);
    CSkillFactory::Install();
    Start();
    // The size of 8 by 8 is repeated in the loops below and must change together with them.
    LoadLevel(Support::CFlatLevel("plain", 8, 8).File());
    // One prototype serves the 64 tiles, which get a pointer to it and no copy.
    const auto* plain = CPrototypeDatabase::GetInstance()->GetPrototypeAs<CPrototypeTerrain>("plain");
    for (int row = 0; row < 8; ++row) {
        for (int column = 0; column < 8; ++column) {
            Tile(column, row)->SetTerrain(plain);
        }
    }
}

CSkillTestWorld::~CSkillTestWorld()
{
    // The units leave with the world while the services are still set.
    Leave();
    // Comes after Leave, so that no unit is left that could use the factory or the table. Both
    // outlive a single test unless they are taken down here, and the next world would start with
    // the old ones.
    CSpecialSkill::SetFactory(nullptr);
    CSkillTable::DestroyInstance();
}

// Column comes before row, as in Tile, and both must lie inside the level, 0 to 7.
CBridge* CSkillTestWorld::AddBridge(int column, int row)
{
    const auto* prototype = CPrototypeDatabase::GetInstance()->GetPrototypeAs<CPrototypeBridge>("bridge");
    // A game object: the world deletes it with the others.
    auto* bridge = new CBridge(prototype, Tile(column, row));
    // Links the other way round: the bridge learned its tile in its constructor, and here the tile
    // learns its bridge. Code that starts from the tile would not find the bridge without it.
    Tile(column, row)->SetBridge(bridge, prototype);
    return bridge;
}

// Sends the event and nothing more: no end of turn for the player before, and no change of the
// current player. A test that needs a full change of turns calls EndTurn for one player and
// BeginTurn for the other.
void CSkillTestWorld::BeginTurn(CPlayer* player)
{
    CEventManager& events = *CEventManager::GetInstance();
    auto* event = events.CreateEvent<STurnBeginEvent>();
    // Set before the dispatch, since listeners compare this player with their own.
    event->player = player;
    events.Dispatch(event);
}

// The counterpart of BeginTurn and independent of it, so a test can end a turn that it never
// began.
void CSkillTestWorld::EndTurn(CPlayer* player)
{
    CEventManager& events = *CEventManager::GetInstance();
    auto* event = events.CreateEvent<STurnEndEvent>();
    event->player = player;
    events.Dispatch(event);
}

CSpecialSkillBase* SkillOf(const CUnitCommander& stack, const std::string& name, std::size_t member)
{
    // A member index past the end gives null instead of reading outside the list: for a stack of
    // two, index 2 is already too high. SkillAs passes that null on, as a dynamic_cast of null is
    // null.
    if (member >= stack.GetMembers().size()) {
        return nullptr;
    }
    return CSpecialSkillBase::From(stack.GetMembers()[member]->FindSkill(name));
}

} // namespace SkillTests
