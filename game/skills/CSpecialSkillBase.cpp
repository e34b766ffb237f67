/*
 * Runs the life cycle shared by the skill classes. The constructor copies the definition and
 * registers for game events; Start then records a target, sets cooldowns, marks and disables
 * stacks, attaches the effect and announces the activation. OnGameEvent counts the owner's turn
 * begins and AfterGameEvent calls Deactivate when the active rounds are used up, which undoes
 * through Release what Start did to the stacks. The target list ties these together: a stack's
 * affecting entry and its disabling have to be released before its target is erased.
 */
#include "game/skills/CSpecialSkillBase.h"

#include "engine/archive/CArchive.h"
#include "game/prototypes/CPrototype.h"
#include "game/skills/CSkillTable.h"
#include "game/skills/ISkillServices.h"
#include "game/units/CUnitCommander.h"
#include "game/units/CUnitMember.h"
#include "game/units/RuleRound.h"
#include "game/world/CEventManager.h"
#include "game/world/CGrid.h"
#include "game/world/CGridTile.h"
#include "game/world/level/CLevel.h"

#include <algorithm>

namespace Korvath::Game {

namespace {

// The static fallback outlives the call, so a reference can be returned even when no table has
// been created.
const SSkillDefinition& LookUp(const std::string& name)
{
    static const SSkillDefinition unknown;
    const CSkillTable* table = CSkillTable::GetInstance();
    return table != nullptr ? table->Find(name) : unknown;
}

} // namespace

// m_definition is a copy, so replacing the table later does not touch existing skills. It is
// declared before the members initialised from it; moving it below them in the class would make
// them read an unconstructed object.
CSpecialSkillBase::CSpecialSkillBase(const std::string& name, CUnitMember* owner)
    : m_name(name)
    , m_definition(LookUp(name))
    , m_activationType(m_definition.activationType)
    , m_owner(owner)
    , m_roundsActive(m_definition.roundsActive)
    , m_roundsNeededToTakeEffect(m_definition.roundsNeededToTakeEffect)
    , m_roundsCooldown(m_definition.roundsCooldown)
    , m_armed(m_definition.autoSelected)
    , m_armedByDefault(m_definition.autoSelected)
{
    if (m_definition.found) {
        m_nameTextId = Prototypes::CPrototype::MakeTextId("ID_SKILL_NAME_", name);
        m_descriptionTextId = Prototypes::CPrototype::MakeTextId("ID_SKILL_DESCRIPTION_", name);
    }
    // Looked up directly instead of through GetParameter, whose 0 for a missing name would
    // overwrite the default range of 1.
    const auto& parameters = m_definition.parameters;
    if (const auto found = parameters.find("min_range_modifier"); found != parameters.end()) {
        m_minRange = found->second;
    }
    if (const auto found = parameters.find("max_range_modifier"); found != parameters.end()) {
        m_maxRange = found->second;
    }
    if (CEventManager* events = CEventManager::GetInstance()) {
        events->AddListener(this);
    }
}

CSpecialSkillBase::~CSpecialSkillBase()
{
    // Without this the event manager would keep a pointer to a destroyed skill.
    if (CEventManager* events = CEventManager::GetInstance()) {
        events->RemoveListener(this);
    }
}

CSpecialSkillBase* CSpecialSkillBase::From(CSpecialSkill* skill)
{
    return dynamic_cast<CSpecialSkillBase*>(skill);
}

CUnitCommander* CSpecialSkillBase::GetOwnerStack() const
{
    return m_owner != nullptr ? m_owner->GetStack() : nullptr;
}

CPlayer* CSpecialSkillBase::GetOwnerPlayer() const
{
    const CUnitCommander* stack = GetOwnerStack();
    return stack != nullptr ? stack->GetOwner() : nullptr;
}

int CSpecialSkillBase::GetRoundsNeededToTakeEffect() const
{
    // A period of 0 would divide by zero: it counts as every turn begin.
    return std::max(1, m_roundsNeededToTakeEffect);
}

// --- Events -----------------------------------------------------------------

bool CSpecialSkillBase::IsOwnerTurnBegin(const SGameEvent* event) const
{
    if (event->type != STurnBeginEvent::TypeId) {
        return false;
    }
    // Without a stack there is no owner; the null test keeps an event with a null player from
    // matching then.
    const CPlayer* owner = GetOwnerPlayer();
    return owner != nullptr && static_cast<const STurnBeginEvent*>(event)->player == owner;
}

bool CSpecialSkillBase::CountTurnBegin(const SGameEvent* event)
{
    if (!IsOwnerTurnBegin(event)) {
        return false;
    }
    // An active skill counts its rounds up and leaves the cooldown alone. With 2 active rounds and
    // a cooldown of 3, turn begins 1 and 2 are counted as active, the skill ends after the second,
    // and turn begins 3, 4 and 5 bring the cooldown from 3 to 0.
    if (m_active) {
        ++m_roundsActiveSoFar;
        return true;
    }
    if (m_cooldownLeft > 0) {
        --m_cooldownLeft;
    }
    return false;
}

bool CSpecialSkillBase::OnGameEvent(SGameEvent* event)
{
    return CountTurnBegin(event);
}

bool CSpecialSkillBase::AfterGameEvent(SGameEvent* event)
{
    if (!m_active || !IsOwnerTurnBegin(event)) {
        return false;
    }
    // Relies on OnGameEvent having counted this turn begin already. The test is for equality, so
    // with 0 active rounds the count has passed it at the first turn begin and the skill is not
    // ended here.
    if (m_roundsActiveSoFar == m_roundsActive && m_activationType != SSkillDefinition::AlwaysActive) {
        Deactivate(false);
    }
    return true;
}

// --- Activation ---------------------------------------------------------------

bool CSpecialSkillBase::CanActivate() const
{
    return m_cooldownLeft <= 0;
}

bool CSpecialSkillBase::IsValidTarget(CGridTile*, CUnitCommander*) const
{
    return true;
}

bool CSpecialSkillBase::CanBeActivatedBy(int unitType) const
{
    // An entry for the unit type wins over the default in both directions: it can allow what the
    // default forbids, or forbid what it allows.
    const auto found = m_definition.usableByUnitType.find(unitType);
    return found != m_definition.usableByUnitType.end() ? found->second : m_definition.usableByDefault;
}

bool CSpecialSkillBase::IsTarget(const CGridTile* tile, const CUnitCommander* stack) const
{
    // Either match is enough, and null arguments match nothing, so targets without a tile or stack
    // are not hit by accident.
    return std::any_of(m_targets.begin(), m_targets.end(), [&](const STarget& target) {
        return (tile != nullptr && target.tile == tile) || (stack != nullptr && target.stack == stack);
    });
}

void CSpecialSkillBase::ShareCooldown()
{
    // Set on this skill first, so it holds even when the member has no stack. The loop then
    // reaches the same-named skills of the other members, so one use blocks them all.
    m_cooldownLeft = m_roundsCooldown;
    const CUnitCommander* stack = GetOwnerStack();
    if (stack == nullptr) {
        return;
    }
    for (const CUnitMember* member : stack->GetMembers()) {
        if (CSpecialSkillBase* same = From(member->FindSkill(m_name))) {
            same->m_cooldownLeft = m_roundsCooldown;
        }
    }
}

bool CSpecialSkillBase::Start(CGridTile* tile, CUnitCommander* stack)
{
    if (IsTarget(tile, stack)) {
        return false;
    }
    m_active = true;
    ShareCooldown();
    // A given tile decides the target stack and the stack argument is then ignored; an empty tile
    // gives a target with a null stack.
    CUnitCommander* targetStack = tile != nullptr ? tile->GetUnit() : stack;
    // The last value marks the target as done, so an ordinary Deactivate drops it. A skill whose
    // effect comes later has to clear takenEffect through Targets().
    m_targets.push_back({tile, targetStack, false, true});
    if (targetStack != nullptr) {
        targetStack->SetAffectingSkill(this, true);
        if (m_definition.canDisableTarget) {
            targetStack->SetDisablingSkill(this);
            m_targets.back().disabled = true;
        }
    }
    CUnitCommander* ownerStack = GetOwnerStack();
    if (m_definition.canDisableOwner && ownerStack != nullptr) {
        ownerStack->SetDisablingSkill(this);
        m_ownerDisabled = true;
    }
    if (!m_definition.startEffect.empty() && targetStack != nullptr) {
        // A handle of 0 means no effect was attached and is not kept.
        if (const std::uint64_t handle = GetSkillServices().AttachUnitEffect(*targetStack, m_definition.startEffect)) {
            m_effectHandles.push_back(handle);
        }
    }
    // Sent last, so listeners find the target, the cooldown and the disabling already in place.
    PostActivated(tile);
    return true;
}

void CSpecialSkillBase::PostActivated(CGridTile* tile)
{
    CEventManager* events = CEventManager::GetInstance();
    if (events == nullptr) {
        return;
    }
    auto* event = events->CreateEvent<SSkillActivatedEvent>();
    event->skill = this;
    event->targetTile = tile;
    events->Dispatch(event);
}

// --- Ending -------------------------------------------------------------------

void CSpecialSkillBase::Release(STarget& target, bool leaveAffecting, bool detachEffects)
{
    CUnitCommander* stack = target.stack;
    if (stack == nullptr) {
        return;
    }
    if (leaveAffecting) {
        stack->SetAffectingSkill(this, false);
    }
    // A stack holds one disabling skill at a time; if another has taken the place since, its hold
    // must stay.
    if (target.disabled && stack->GetDisablingSkill() == this) {
        stack->SetDisablingSkill(nullptr);
    }
    target.disabled = false;
    if (detachEffects) {
        // Handles are kept in one list for all targets, not per target, so each is tried on this
        // stack.
        for (const std::uint64_t handle : m_effectHandles) {
            GetSkillServices().DetachUnitEffect(*stack, handle);
        }
    }
}

void CSpecialSkillBase::Deactivate(bool dropAllTargets)
{
    m_armed = m_armedByDefault;
    m_active = false;
    m_roundsActiveSoFar = 0;
    // The flag remembers that Start disabled the owner's stack; the pointer test leaves a
    // disabling by another skill untouched.
    if (m_ownerDisabled) {
        CUnitCommander* stack = GetOwnerStack();
        if (stack != nullptr && stack->GetDisablingSkill() == this) {
            stack->SetDisablingSkill(nullptr);
        }
        m_ownerDisabled = false;
    }
    // Targets still waiting for their effect stay listed, and stay in their
    // stack's affecting list, so the stack's removal still finds them.
    std::vector<STarget> kept;
    for (STarget& target : m_targets) {
        const bool drop = dropAllTargets || target.takenEffect;
        Release(target, drop, m_definition.stopEffectsWhenDeactivated);
        if (!drop) {
            kept.push_back(target);
        }
    }
    m_targets = std::move(kept);
    // Forgotten even when stopEffectsWhenDeactivated is false; such effects run on and can no
    // longer be detached from here.
    m_effectHandles.clear();
}

void CSpecialSkillBase::RemoveTarget(CGridTile* tile, CUnitCommander* stack)
{
    // The stack takes precedence: when one is given the tile is not compared, unlike in IsTarget,
    // where either may match.
    const auto found = std::find_if(m_targets.begin(), m_targets.end(), [&](const STarget& target) {
        return stack != nullptr ? target.stack == stack : (tile != nullptr && target.tile == tile);
    });
    if (found == m_targets.end()) {
        return;
    }
    // The affecting entry goes but the effects stay attached, since the handle list also covers
    // the remaining targets.
    Release(*found, true, false);
    m_targets.erase(found);
}

// --- Targets and parameters ------------------------------------------------------

float CSpecialSkillBase::GetParameter(const std::string& name) const
{
    const auto found = m_definition.parameters.find(name);
    return found != m_definition.parameters.end() ? found->second : 0.0f;
}

// Cleared first, so a skill that is cooling down, disabled or unable to attack offers no tiles
// instead of old ones. A stack that is not null implies that m_owner is not null either.
void CSpecialSkillBase::RefreshTargetTiles()
{
    m_targetTiles.clear();
    const CUnitCommander* stack = GetOwnerStack();
    if (CanActivate() && stack != nullptr && stack->GetDisablingSkill() == nullptr && m_owner->MayAttack()) {
        UpdateTargetTiles();
    }
}

std::vector<CGridTile*> CSpecialSkillBase::TilesInRange(float minimum, float maximum) const
{
    const CUnitCommander* stack = GetOwnerStack();
    const CGridTile* origin = stack != nullptr ? stack->GetMapTile() : nullptr;
    const CLevel* level = stack != nullptr ? stack->GetLevel() : nullptr;
    if (origin == nullptr || level == nullptr || level->GetGrid() == nullptr) {
        return {};
    }
    return level->GetGrid()->GetTilesInRing(origin->GetColumn(), origin->GetRow(), RuleRound(minimum),
                                            RuleRound(maximum));
}

bool CSpecialSkillBase::IsVisibleToOwner(const CGridTile* tile) const
{
    return tile != nullptr && tile->GetVisibility(GetOwnerPlayer()) == CGridTile::Visible;
}

bool CSpecialSkillBase::IsEnemy(const CUnitCommander* stack) const
{
    return stack != nullptr && stack->GetOwner() != GetOwnerPlayer();
}

// --- Saves ----------------------------------------------------------------------

void CSpecialSkillBase::Serialize(CArchive& archive)
{
    // The same calls write and read, so their order is the save format and must not change.
    // Definition, ranges and periods are not saved: the constructor takes them from the skill
    // table, and RefreshTargetTiles recomputes the tiles.
    archive.SerializeInt(m_roundsActiveSoFar);
    archive.SerializeInt(m_cooldownLeft);
    archive.SerializeBool(m_armed);
    archive.SerializeBool(m_active);
    archive.SerializeBool(m_ownerDisabled);
    // When reading, the count comes from the save and is capped by MaxTargets: a count of 1000
    // creates 64 entries, and a failed archive none.
    unsigned count = static_cast<unsigned>(m_targets.size());
    archive.SerializeUInt(count);
    if (!archive.IsWriting()) {
        // The stack references are filled when the archive closes, so the
        // list keeps this size from here on.
        m_targets.assign(archive.Failed() ? 0 : std::min(count, MaxTargets), STarget{});
    }
    for (STarget& target : m_targets) {
        archive.SerializeCommanderRef(target.stack);
        archive.SerializeTile(target.tile);
        archive.SerializeBool(target.disabled);
        archive.SerializeBool(target.takenEffect);
    }
}

} // namespace Korvath::Game
