/*
 * Scales the owner stack's sight by a factor from the skill's parameters, at the price of its
 * move. Activate applies the factor and takes the move points, the owner player's next turn begin
 * calls Deactivate, and that sets the factor back to 1.
 */
#include "game/skills/CSpecialSkillRecon.h"

#include "game/prototypes/CPrototypeUnit.h"
#include "game/units/CUnitCommander.h"

namespace Korvath::Game {

namespace {

// Not moved this round: the stack still has the move points it got.
bool HasFullMovePoints(const CUnitCommander* stack)
{
    // More points than the range also count as full: with range 6, stacks at 6 or 7 pass and one
    // at 5 does not.
    return stack != nullptr && !(stack->GetPrototype()->GetRange() > stack->GetMovePoints());
}

} // namespace

CSpecialSkillRecon::CSpecialSkillRecon(const std::string& name, CUnitMember* owner)
    : CSpecialSkillBase(name, owner)
{
    const auto& parameters = Definition().parameters;
    // Without the parameter the factor stays 1.
    if (const auto found = parameters.find("visual_range_modifier"); found != parameters.end()) {
        m_visualRangeFactor = found->second;
    }
}

bool CSpecialSkillRecon::CanActivate() const
{
    return HasFullMovePoints(GetOwnerStack()) && CSpecialSkillBase::CanActivate();
}

void CSpecialSkillRecon::Activate(CGridTile* tile, CUnitCommander* stack)
{
    if (!Start(tile, stack)) {
        return;
    }
    if (CUnitCommander* owner = GetOwnerStack()) {
        owner->UpdateVisibility(owner->GetTile(), m_visualRangeFactor);
        owner->SetMovePoints(0.0f);
    }
}

bool CSpecialSkillRecon::OnGameEvent(SGameEvent* event)
{
    const bool counted = CSpecialSkillBase::OnGameEvent(event);
    if (IsActive() && IsOwnerTurnBegin(event)) {
        Deactivate(false);
        return true;
    }
    return counted;
}

void CSpecialSkillRecon::Deactivate(bool dropAllTargets)
{
    CSpecialSkillBase::Deactivate(dropAllTargets);
    CUnitCommander* owner = GetOwnerStack();
    // With dropAllTargets set, the sight is not recomputed here.
    if (!dropAllTargets && owner != nullptr) {
        owner->UpdateVisibility(owner->GetTile(), 1.0f);
    }
}

} // namespace Korvath::Game
