// The object parts of a save game: members with their holds, weapons and
// skills, stacks with their moves, cities and bridges; then the links
// between them.
#include "game/missions/save/CSaveGameCheck.h"

#include "game/prototypes/CPrototypeBridge.h"
#include "game/prototypes/CPrototypeCity.h"
#include "game/prototypes/CPrototypeUnit.h"
#include "game/skills/CSpecialSkillBlock.h"
#include "game/skills/CSpecialSkillChangeBridgeState.h"
#include "game/skills/CSpecialSkillHitAndRun.h"
#include "game/skills/CSpecialSkillReduceSize.h"
#include "game/skills/CSpecialSkillRefill.h"
#include "game/skills/CSpecialSkillWeapon.h"
#include "game/units/CSpecialSkill.h"
#include "game/world/CGameObject.h"

#include <algorithm>
#include <memory>
#include <set>
#include <utility>

namespace Korvath::Game {

namespace {

constexpr unsigned MaxObjects = 1u << 20;
// Upper bound on top of the prototype's own stack size.
constexpr unsigned MaxStackSize = 10;
// Also bounds the list of skills affecting a stack.
constexpr unsigned MaxSkillTargets = 64;
constexpr int Facings = 6;
// The fewest bytes each record can take, for counts against the bytes left.
constexpr unsigned MemberBytes = 18;
constexpr unsigned StackBytes = 180;
constexpr unsigned CityBytes = 24;
// A bridge has a fixed size: prototype id 4, own id 4, tile 8, direction 4 and one flag make 21.
// These minimums must not exceed what a record really takes, or the count check would refuse good
// saves; adjust them when a layout changes.
constexpr unsigned BridgeBytes = 21;
constexpr unsigned TileBytes = 8;

} // namespace

// Works out once per unit prototype which extra fields follow each skill, in the order of the
// prototype's skill names. The returned reference stays valid when further prototypes are added,
// since std::map does not move its entries.
const std::vector<CSaveGameCheck::ESkillExtra>& CSaveGameCheck::SkillsOf(const Prototypes::CPrototypeUnit& unit)
{
    const auto cached = m_skillLayouts.find(&unit);
    if (cached != m_skillLayouts.end()) {
        return cached->second;
    }
    // A member makes its skills through the installed factory and drops
    // unknown names; a skill made without owner shows which class it is.
    std::vector<ESkillExtra> layouts;
    for (const std::string& name : unit.GetSpecialSkills()) {
        const std::unique_ptr<CSpecialSkill> skill = CSpecialSkill::CreateSkill(name, nullptr);
        const CSpecialSkill* made = skill.get();
        // A dropped name gets no layout entry, so no bytes are read for it and the skill indices
        // in the save count the made skills alone.
        if (made == nullptr) {
            continue;
        }
        // The first matching cast wins, so a class that derives from another one listed here has
        // to be tested before its base.
        if (dynamic_cast<const CSpecialSkillHitAndRun*>(made) != nullptr) {
            layouts.push_back(ESkillExtra::Flag);
        } else if (dynamic_cast<const CSpecialSkillRefill*>(made) != nullptr) {
            layouts.push_back(ESkillExtra::TwoInts);
        } else if (dynamic_cast<const CSpecialSkillChangeBridgeState*>(made) != nullptr) {
            layouts.push_back(ESkillExtra::RoundsAndBridge);
        } else if (dynamic_cast<const CSpecialSkillReduceSize*>(made) != nullptr) {
            layouts.push_back(ESkillExtra::Stack);
        } else if (dynamic_cast<const CSpecialSkillWeapon*>(made) != nullptr) {
            // Whether weapon data follows depends on the made skill holding a weapon, not on its
            // class alone.
            layouts.push_back(made->GetWeapon() != nullptr ? ESkillExtra::Weapon : ESkillExtra::None);
        } else if (dynamic_cast<const CSpecialSkillBlock*>(made) != nullptr) {
            layouts.push_back(ESkillExtra::Rounds);
        } else {
            layouts.push_back(ESkillExtra::None);
        }
    }
    return m_skillLayouts.emplace(&unit, std::move(layouts)).first->second;
}

void CSaveGameCheck::CheckMembers()
{
    // The smallest member has no hold, weapons or skills: prototype id, own id, stack and hit
    // points at 4 bytes each plus two flags make 18.
    const unsigned count = m_cursor.Count(MaxObjects, MemberBytes);
    for (unsigned i = 0; i < count && !m_cursor.Failed(); ++i) {
        // A null prototype comes with a failed cursor, so the loop ends rather than reading the
        // next record from the wrong place.
        if (const auto* unit =
                static_cast<const Prototypes::CPrototypeUnit*>(ObjectPrototype(Prototypes::CPrototype::KindUnit))) {
            CheckMember(*unit);
        }
    }
}

// The prototype steers the reading: it tells whether a hold follows and how many weapons and
// skills there are, none of which the save states.
void CSaveGameCheck::CheckMember(const Prototypes::CPrototypeUnit& unit)
{
    const int id = OwnId(CGameObject::TypeUnitMember);
    // Stops before an entry is made under the id -1.
    if (m_cursor.Failed()) {
        return;
    }
    SMember& member = m_members[id];
    member.stack = Reference(CGameObject::TypeUnitCommander);
    const int hitPoints = m_cursor.Int();
    // Full hit points are allowed and so is 0. A member without a stack is refused, which lets
    // CheckLinks look its stack up without testing for -1.
    if (member.stack == -1 || hitPoints < 0 || hitPoints > unit.GetHitPoints()) {
        Fail("bad unit member");
        return;
    }
    if (const Prototypes::SContainerRules* rules = unit.GetContainerRules()) {
        member.hasHold = true;
        // A negative capacity becomes 0 before the cast; cast directly, -1 would turn into a limit
        // of over four billion.
        const unsigned cargo = m_cursor.Count(static_cast<unsigned>(std::max(rules->capacity, 0)), 4);
        for (unsigned i = 0; i < cargo; ++i) {
            member.cargo.push_back(Reference(CGameObject::TypeUnitCommander));
        }
        member.capturer = Reference(CGameObject::TypeUnitCommander);
        // An empty slot in the cargo list is refused, while the capturer may be none. The read
        // stands first in the condition so that it takes place whatever the cargo holds.
        if (m_cursor.Int() < 0 || std::count(member.cargo.begin(), member.cargo.end(), -1) != 0) {
            Fail("bad cargo hold");
        }
    }
    for (std::size_t i = 0; i < unit.GetWeapons().size(); ++i) {
        CheckWeapon();
    }
    for (const ESkillExtra extra : SkillsOf(unit)) {
        CheckSkill(extra);
        // CheckReferences compares skill indices with this number.
        ++member.skills;
    }
    m_cursor.Bool();
    m_cursor.Bool();
}

// A weapon takes an id of its own from the shared space, both as a unit's weapon and inside a
// weapon skill.
void CSaveGameCheck::CheckWeapon()
{
    OwnId(CGameObject::TypeWeapon);
    const int cooldown = m_cursor.Int();
    const int ammunition = m_cursor.Int();
    if (cooldown < 0 || ammunition < 0) {
        Fail("bad weapon");
    }
}

// Reads the part common to all skills, then the extra fields SkillsOf found for the class. The two
// must change together with the skills' serializers, or everything after the skill is read from
// the wrong offset.
void CSaveGameCheck::CheckSkill(ESkillExtra extra)
{
    const int roundsActive = m_cursor.Int();
    const int cooldown = m_cursor.Int();
    if (roundsActive < 0 || cooldown < 0) {
        Fail("bad skill counter");
    }
    for (int i = 0; i < 3; ++i) {
        m_cursor.Bool();
    }
    // A target takes 14 bytes: a stack reference of 4, a tile of 8 and two flags. Both the stack
    // and the tile may be none.
    const unsigned targets = m_cursor.Count(MaxSkillTargets, 4 + TileBytes + 2);
    for (unsigned i = 0; i < targets; ++i) {
        Reference(CGameObject::TypeUnitCommander);
        Tile(true);
        m_cursor.Bool();
        m_cursor.Bool();
    }
    switch (extra) {
    case ESkillExtra::None: break;
    case ESkillExtra::Flag: m_cursor.Bool(); break;
    case ESkillExtra::TwoInts:
        m_cursor.Int();
        m_cursor.Int();
        break;
    case ESkillExtra::RoundsAndBridge:
        m_cursor.Int();
        Reference(CGameObject::TypeBridge);
        break;
    case ESkillExtra::Stack: Reference(CGameObject::TypeUnitCommander); break;
    case ESkillExtra::Weapon: CheckWeapon(); break;
    case ESkillExtra::Rounds: m_cursor.Int(); break;
    }
}

void CSaveGameCheck::CheckStacks()
{
    const unsigned count = m_cursor.Count(MaxObjects, StackBytes);
    for (unsigned i = 0; i < count && !m_cursor.Failed(); ++i) {
        if (const auto* unit =
                static_cast<const Prototypes::CPrototypeUnit*>(ObjectPrototype(Prototypes::CPrototype::KindUnit))) {
            CheckStack(*unit);
        }
    }
}

// Reads the stack and notes its container, members, tile and occupant flag; whether these agree
// with the other objects is left to CheckLinks and CheckCarriers.
void CSaveGameCheck::CheckStack(const Prototypes::CPrototypeUnit& unit)
{
    const int id = OwnId(CGameObject::TypeUnitCommander);
    if (m_cursor.Failed()) {
        return;
    }
    SStack& stack = m_stacks[id];
    m_cursor.Int();
    m_cursor.Float();
    m_cursor.Int();
    m_cursor.Int();
    PlayerId(true);
    stack.container = Reference(CGameObject::TypeUnitMember);
    m_cursor.Transform();
    const int direction = m_cursor.Int();
    // A prototype size of 14 is cut to 10, and one of 0 or less is raised to 1, so a stack with
    // one member is within the limit for any prototype.
    const unsigned largest = std::min(static_cast<unsigned>(std::max(unit.GetMaxStackSize(), 1)), MaxStackSize);
    const unsigned members = m_cursor.Count(largest, 4);
    for (unsigned i = 0; i < members; ++i) {
        stack.members.push_back(Reference(CGameObject::TypeUnitMember));
    }
    const bool removing = m_cursor.Bool();
    const int weaponsBlocked = m_cursor.Int();
    m_cursor.Bool();
    const int containerBlocked = m_cursor.Int();
    const int movementBlocked = m_cursor.Int();
    // Judged after all these fields were read, so the tests do not affect the reading order. A
    // stack needs at least one member and must not be in the middle of its removal.
    if (direction < 0 || direction >= Facings || members == 0 || removing || weaponsBlocked < 0 ||
        containerBlocked < 0 || movementBlocked < 0 ||
        std::count(stack.members.begin(), stack.members.end(), -1) != 0) {
        Fail("bad unit stack");
        return;
    }
    const unsigned skills = m_cursor.Count(MaxSkillTargets, 8);
    // Runs one step past the count on purpose: with 3 affecting skills 4 references are read, and
    // with none the disabling one is still there.
    for (unsigned i = 0; i <= skills && !m_cursor.Failed(); ++i) {
        SkillReference(); // the affecting skills, then the disabling one
    }
    // A stack has at most one action, and 0 is the only kind accepted.
    const unsigned actions = m_cursor.Count(1, 4);
    for (unsigned i = 0; i < actions; ++i) {
        if (m_cursor.Int() != 0) {
            Fail("unknown action");
        }
        CheckAction();
    }
    stack.tile = Tile(true);
    stack.occupant = m_cursor.Bool();
}

// Reads the fields of a move in their saved order. The two single tiles may be none, but a step of
// the path must have its tile.
void CSaveGameCheck::CheckAction()
{
    Reference(CGameObject::TypeUnitCommander);
    m_cursor.Bool();
    m_cursor.Float();
    m_cursor.Float();
    Tile(true);
    Tile(true);
    m_cursor.Int();
    m_cursor.Float();
    m_cursor.Bool();
    m_cursor.Bool();
    // The path may have no more steps than the grid has tiles, and a step takes 9 bytes: the tile
    // and a flag.
    const unsigned path = m_cursor.Count(static_cast<unsigned>(m_columns * m_rows), TileBytes + 1);
    for (unsigned i = 0; i < path; ++i) {
        Tile(false);
        m_cursor.Bool();
    }
}

void CSaveGameCheck::CheckCities()
{
    const unsigned tiles = static_cast<unsigned>(m_columns * m_rows);
    const unsigned count = m_cursor.Count(MaxObjects, CityBytes);
    for (unsigned i = 0; i < count && !m_cursor.Failed(); ++i) {
        // The prototype is not needed for the layout of a city, so the result is dropped; a wrong
        // kind still fails the cursor and ends the loop.
        ObjectPrototype(Prototypes::CPrototype::KindCity);
        OwnId(CGameObject::TypeCity);
        m_cursor.String();
        m_cursor.String();
        PlayerId(true);
        // A record takes 20 bytes: two player ids, a tile and the capture count. At least one
        // record is required, while the area list further down may be empty.
        const unsigned records = m_cursor.Count(tiles, 8 + TileBytes + 4);
        if (records == 0) {
            Fail("a city without tiles");
        }
        for (unsigned record = 0; record < records; ++record) {
            PlayerId(true);
            PlayerId(true);
            Tile(false);
            if (m_cursor.Int() < 0) {
                Fail("bad capture count");
            }
        }
        const unsigned area = m_cursor.Count(tiles, TileBytes);
        for (unsigned tile = 0; tile < area; ++tile) {
            Tile(false);
        }
    }
}

void CSaveGameCheck::CheckBridges()
{
    const unsigned count = m_cursor.Count(MaxObjects, BridgeBytes);
    for (unsigned i = 0; i < count && !m_cursor.Failed(); ++i) {
        ObjectPrototype(Prototypes::CPrototype::KindBridge);
        OwnId(CGameObject::TypeBridge);
        Tile(false);
        const int direction = m_cursor.Int();
        m_cursor.Bool();
        if (direction < 0 || direction >= Facings) {
            Fail("bad bridge direction");
        }
    }
}

// Links are saved at both ends, and both must tell the same: if member 5 names stack 9, stack 9
// must list 5 exactly once. The first loop goes from the members, the second from the stacks.
void CSaveGameCheck::CheckLinks()
{
    if (m_cursor.Failed()) {
        return;
    }
    for (const auto& [id, member] : m_members) {
        // Every id looked up here was matched to an object of its kind by CheckReferences, so
        // operator[] finds entries and adds none.
        const std::vector<int>& listed = m_stacks[member.stack].members;
        if (std::count(listed.begin(), listed.end(), id) != 1) {
            Fail("member " + std::to_string(id) + " and its stack disagree");
            return;
        }
        for (const int cargo : member.cargo) {
            if (m_stacks[cargo].container != id) {
                Fail("a hold and its cargo disagree");
                return;
            }
        }
        if (member.capturer != -1 && m_stacks[member.capturer].container != id) {
            Fail("a hold and its capturer disagree");
            return;
        }
    }
    // The reverse direction finds what the first loop cannot: a stack that lists a member
    // belonging to another stack, or that claims a container which does not know it.
    for (const auto& [id, stack] : m_stacks) {
        for (const int member : stack.members) {
            if (m_members[member].stack != id) {
                Fail("stack " + std::to_string(id) + " and its members disagree");
                return;
            }
        }
        if (stack.container == -1) {
            continue;
        }
        const SMember& holder = m_members[stack.container];
        // A contained stack is either the capturer of its holder or listed exactly once in the
        // cargo.
        if (!holder.hasHold ||
            (holder.capturer != id && std::count(holder.cargo.begin(), holder.cargo.end(), id) != 1)) {
            Fail("stack " + std::to_string(id) + " and its container disagree");
            return;
        }
    }
}

// Relies on CheckLinks having passed: containers and members already agree in both directions, so
// the chain of holders can be followed without further tests.
void CSaveGameCheck::CheckCarriers()
{
    if (m_cursor.Failed()) {
        return;
    }
    std::set<std::pair<int, int>> occupied;
    for (const auto& [id, stack] : m_stacks) {
        if (stack.container == -1 && stack.tile.IsNone()) {
            Fail("stack " + std::to_string(id) + " is neither on the map nor in a hold");
            return;
        }
        // Stacks without the occupant flag may share a tile; two with the flag may not.
        if (stack.occupant && !occupied.emplace(stack.tile.column, stack.tile.row).second) {
            Fail("two stacks hold one tile");
            return;
        }
        // Each step goes to the stack of the member holding the last one: a
        // chain longer than the stacks there are runs in a circle.
        int carried = id;
        // Example with 2 stacks, each in a hold of the other: the walk swaps between them, and at
        // step 3, above the stack count of 2, it is reported. Without the limit the loop would not
        // end.
        for (std::size_t steps = 0; m_stacks[carried].container != -1; ++steps) {
            if (steps > m_stacks.size()) {
                Fail("containers hold each other");
                return;
            }
            carried = m_members[m_stacks[carried].container].stack;
        }
    }
}

} // namespace Korvath::Game
