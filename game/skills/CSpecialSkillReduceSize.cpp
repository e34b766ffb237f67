/*
 * Changes a stack's size by answering size queries, so no size is written to the stack and none
 * has to be put back at the end. Activate records the stack in m_affected, OnGameEvent multiplies
 * the factor for that stack while the skill is active, and RemoveTarget and Deactivate clear the
 * pointer. m_kind decides which event ends the skill: a move of the owner stack or the owner
 * player's turn begin.
 */
#include "game/skills/CSpecialSkillReduceSize.h"

#include "engine/archive/CArchive.h"
#include "game/units/CUnitCommander.h"
#include "game/world/CGridTile.h"
#include "game/world/SGameEvent.h"

namespace Korvath::Game {

CSpecialSkillReduceSize::CSpecialSkillReduceSize(const std::string& name, CUnitMember* owner, int kind)
    : CSpecialSkillBase(name, owner)
    , m_kind(kind)
{
    const auto& parameters = Definition().parameters;
    if (const auto found = parameters.find("size_modifier"); found != parameters.end()) {
        m_sizeFactor = found->second;
    }
}

bool CSpecialSkillReduceSize::IsAttackSkill() const
{
    return GetActivationType() == SSkillDefinition::Targeted;
}

void CSpecialSkillReduceSize::Activate(CGridTile* tile, CUnitCommander* stack)
{
    if (Start(tile, stack)) {
        // A tile names the stack standing on it; without a tile the owner stack itself is
        // affected. An empty tile gives null, and no query then matches.
        m_affected = tile != nullptr ? tile->GetUnit() : GetOwnerStack();
    }
}

void CSpecialSkillReduceSize::RemoveTarget(CGridTile* tile, CUnitCommander* stack)
{
    CSpecialSkillBase::RemoveTarget(tile, stack);
    // Cleared along with the target, so that no pointer is kept to a stack the skill has let go.
    if (stack != nullptr && stack == m_affected) {
        m_affected = nullptr;
    }
}

void CSpecialSkillReduceSize::Deactivate(bool dropAllTargets)
{
    CSpecialSkillBase::Deactivate(dropAllTargets);
    m_affected = nullptr;
}

bool CSpecialSkillReduceSize::OnGameEvent(SGameEvent* event)
{
    const bool counted = CSpecialSkillBase::OnGameEvent(event);
    if (!IsActive()) {
        return counted;
    }
    if (event->type == SUnitSizeEvent::TypeId) {
        auto* query = static_cast<SUnitSizeEvent*>(event);
        if (m_affected != nullptr && query->stack == m_affected) {
            // Multiplied, not set, so several skills on one stack combine: factors 0.5 and 1.5
            // give 0.75.
            query->factor *= m_sizeFactor;
            return true;
        }
    } else if (event->type == SMoveStartEvent::TypeId) {
        if (m_kind == Cover && GetOwnerStack() != nullptr &&
            static_cast<SMoveStartEvent*>(event)->stack == GetOwnerStack()) {
            Deactivate(false);
            return true;
        }
    } else if (m_kind == UntilTurnBegin && IsOwnerTurnBegin(event)) {
        Deactivate(false);
        return true;
    }
    return counted;
}

void CSpecialSkillReduceSize::UpdateTargetTiles()
{
    if (GetActivationType() != SSkillDefinition::Targeted || IsActive()) {
        return;
    }
    // Only what the owner can see: a marker must not give away stacks in
    // the fog or under camouflage.
    for (CGridTile* tile : TilesInRange(GetParameter("min_range"), GetParameter("max_range"))) {
        const CUnitCommander* stack = tile->GetUnit();
        if (IsEnemy(stack) && !stack->IsHidden() && IsVisibleToOwner(tile)) {
            TargetTiles().push_back(tile);
        }
    }
}

void CSpecialSkillReduceSize::Serialize(CArchive& archive)
{
    CSpecialSkillBase::Serialize(archive);
    // Kind and factor are set by the constructor, so neither is saved here.
    archive.SerializeCommanderRef(m_affected);
}

} // namespace Korvath::Game
