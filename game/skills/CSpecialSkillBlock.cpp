/*
 * Blocks a stack by adding one to a counter kept on that stack and taking it back when the block
 * ends. UpdateTargetTiles offers the neighbours that pass IsCandidate, Activate adds the count and
 * sets the rounds, and OnGameEvent runs both endings: the countdown at the owner player's turn
 * begin and, for containers, the release of captured targets at other turn begins. Each +1 must be
 * matched by one -1, so a target released early also leaves the target list before Deactivate
 * walks it.
 */
#include "game/skills/CSpecialSkillBlock.h"

#include "engine/archive/CArchive.h"
#include "game/prototypes/CPrototypeUnit.h"
#include "game/units/CUnitCommander.h"
#include "game/units/RuleRound.h"
#include "game/world/CGridTile.h"
#include "game/world/SGameEvent.h"

#include <algorithm>

namespace Korvath::Game {

CSpecialSkillBlock::CSpecialSkillBlock(const std::string& name, CUnitMember* owner, int kind)
    : CSpecialSkillBase(name, owner)
    , m_kind(kind)
{}

int CSpecialSkillBlock::GetCounter(const CUnitCommander& stack) const
{
    switch (m_kind) {
    case Weapons: return stack.GetWeaponsBlocked();
    case Container: return stack.GetContainerBlocked();
    default: return stack.GetMovementBlocked();
    }
}

void CSpecialSkillBlock::AddToCounter(CUnitCommander& stack, int delta) const
{
    switch (m_kind) {
    case Weapons: stack.SetWeaponsBlocked(stack.GetWeaponsBlocked() + delta); break;
    case Container: stack.SetContainerBlocked(stack.GetContainerBlocked() + delta); break;
    default: stack.SetMovementBlocked(stack.GetMovementBlocked() + delta); break;
    }
}

// A stack without weapons, or already under a skill of this name, is no candidate for a weapons
// block. The other two kinds go by the counter, so a stack held by some other block is refused
// too.
bool CSpecialSkillBlock::IsCandidate(const CUnitCommander& stack) const
{
    const auto& types = Definition().blockedUnitTypes;
    if (!IsEnemy(&stack) || std::find(types.begin(), types.end(), stack.GetPrototype()->GetUnitType()) == types.end()) {
        return false;
    }
    if (m_kind == Weapons) {
        return !stack.GetPrototype()->GetWeapons().empty() && !stack.IsAffectedBySkillNamed(GetName());
    }
    return GetCounter(stack) <= 0;
}

void CSpecialSkillBlock::UpdateTargetTiles()
{
    if (IsActive()) {
        return;
    }
    for (CGridTile* tile : TilesInRange(1.0f, 1.0f)) {
        if (tile->GetUnit() != nullptr && IsCandidate(*tile->GetUnit())) {
            TargetTiles().push_back(tile);
        }
    }
}

void CSpecialSkillBlock::Activate(CGridTile* tile, CUnitCommander* stack)
{
    CUnitCommander* blocked = tile != nullptr ? tile->GetUnit() : stack;
    if (!Start(tile, stack)) {
        return;
    }
    // Counted only if Start took the stack in as a target: Deactivate takes one back per target,
    // so the two must agree.
    if (blocked != nullptr && IsTarget(nullptr, blocked)) {
        AddToCounter(*blocked, 1);
    }
    m_roundsLeft = RuleRound(GetParameter("num_rounds"));
}

bool CSpecialSkillBlock::CountDown()
{
    if (GetCooldownLeft() > 0) {
        SetCooldownLeft(GetCooldownLeft() - 1);
    }
    // With 2 rounds, the first turn begin leaves 1 and the second reaches 0 and ends the block.
    if (--m_roundsLeft <= 0) {
        Deactivate(false);
        return true;
    }
    return false;
}

bool CSpecialSkillBlock::ReleaseCapturedTargets()
{
    std::vector<CUnitCommander*> captured;
    bool walkedAll = true;
    for (STarget& target : Targets()) {
        if (target.stack == nullptr) {
            continue;
        }
        if (target.stack->GetOwner() != GetOwnerPlayer()) {
            walkedAll = false;
            break;
        }
        AddToCounter(*target.stack, -1);
        captured.push_back(target.stack);
    }
    // Removed after the walk, since RemoveTarget changes the list that was being iterated.
    for (CUnitCommander* stack : captured) {
        RemoveTarget(nullptr, stack);
    }
    return walkedAll;
}

bool CSpecialSkillBlock::OnGameEvent(SGameEvent* event)
{
    const bool counted = CSpecialSkillBase::OnGameEvent(event);
    if (!IsActive() || event->type != STurnBeginEvent::TypeId) {
        return counted;
    }
    if (IsOwnerTurnBegin(event)) {
        // CountDown stands first: behind a true counted it would be skipped and the round not
        // counted.
        return CountDown() || counted;
    }
    if (m_kind == Container && ReleaseCapturedTargets()) {
        Deactivate(false);
        return true;
    }
    return counted;
}

void CSpecialSkillBlock::Deactivate(bool dropAllTargets)
{
    // Only the stacks the block was laid on, wherever they stand now.
    for (const STarget& target : GetTargets()) {
        if (target.stack != nullptr) {
            AddToCounter(*target.stack, -1);
        }
    }
    CSpecialSkillBase::Deactivate(dropAllTargets);
}

void CSpecialSkillBlock::Serialize(CArchive& archive)
{
    CSpecialSkillBase::Serialize(archive);
    archive.SerializeInt(m_roundsLeft);
}

} // namespace Korvath::Game
