/*
 * Turns a click on a tile into at most one order for the acting stack. GiveMapOrder tries skill,
 * move and attack in turn and returns after the first that applies, so a later kind is reached
 * only when the earlier ones do not fit the tile. It matches the tile against the lists the stack
 * and its skill report, then starts the action on the stack. StackSeenBy stands apart and filters
 * what a viewer may know of a tile.
 */
#include "app/MapOrders.h"

#include "game/prototypes/CPrototypeUnit.h"
#include "game/skills/CSpecialSkillBase.h"
#include "game/units/CUnitCommander.h"
#include "game/units/CUnitMember.h"
#include "game/view/voice/CVoiceFeedback.h"
#include "game/world/CGridTile.h"
#include "game/world/CPlayer.h"

#include <algorithm>

namespace Korvath::App {

using namespace Korvath::Game;

namespace {

void PlayVoice(const CUnitCommander& stack, const char* feedback)
{
    CVoiceFeedback* voices = CVoiceFeedback::GetInstance();
    // Stays silent without a voice instance, an owner or a prototype, since the sound is picked by
    // the owner's side and the unit type's name.
    if (voices && stack.GetOwner() && stack.GetPrototype()) {
        voices->PlayByName(stack.GetOwner()->GetSide(), stack.GetPrototype()->GetUnitTypeName(), feedback);
    }
}

// The first member's armed skill when it can act on the tile.
CSpecialSkillBase* ArmedSkillFor(const CUnitCommander& acting, CGridTile& target)
{
    if (acting.GetMembers().empty() || acting.GetMembers().front() == nullptr) {
        return nullptr;
    }
    for (const auto& owned : acting.GetMembers().front()->GetSkills()) {
        // The first auto-selected skill settles the result: if it cannot act, or the tile is not
        // among its targets, later skills are not tried and GiveMapOrder goes on to the move.
        if (owned == nullptr || !owned->IsAutoSelected()) {
            continue;
        }
        auto* skill = dynamic_cast<CSpecialSkillBase*>(owned.get());
        if (skill == nullptr || !skill->CanActivate()) {
            return nullptr;
        }
        const auto& targets = skill->GetTargetTiles();
        return std::find(targets.begin(), targets.end(), &target) != targets.end() ? skill : nullptr;
    }
    return nullptr;
}

// A skill costs the stack its whole round: the move points go to zero and its members may no
// longer attack.
void UseUpRound(CUnitCommander& acting)
{
    acting.SetMovePoints(0.0f);
    for (CUnitMember* member : acting.GetMembers()) {
        if (member) {
            member->SetMayAttack(false);
        }
    }
}

} // namespace

CUnitCommander* StackSeenBy(const CGridTile& tile, const CPlayer* viewer)
{
    CUnitCommander* stack = tile.GetUnit();
    if (stack == nullptr || stack->GetOwner() == viewer) {
        return stack;
    }
    // The viewer's own stack has already been returned, hidden or not.
    return (stack->IsHidden() || tile.GetVisibility(viewer) != CGridTile::Visible) ? nullptr : stack;
}

EMapOrder GiveMapOrder(CUnitCommander& acting, CGridTile& target, uint32_t tick)
{
    if (CSpecialSkillBase* skill = ArmedSkillFor(acting, target)) {
        skill->Activate(&target, &acting);
        // A skill may have carried the stack off the map (into a hold).
        if (acting.GetTile() != nullptr) {
            UseUpRound(acting);
        }
        return EMapOrder::Skill;
    }
    const auto& reachable = acting.GetReachableTiles();
    const auto move = std::find_if(reachable.begin(), reachable.end(),
                                   [&target](const SReachableTile& entry) { return entry.destination == &target; });
    if (move != reachable.end()) {
        // A copy: the move renews the list the entry lives in.
        const SReachableTile entry = *move;
        PlayVoice(acting, "move");
        acting.StartMove(entry, false);
        return EMapOrder::Move;
    }
    // Null on an empty tile; the lambda tests for that so a record with a null target cannot
    // match.
    const CUnitCommander* enemy = target.GetUnit();
    const auto& targets = acting.GetAttackTargets();
    const auto attack = std::find_if(targets.begin(), targets.end(), [enemy](const SAttackTarget& record) {
        return enemy != nullptr && record.target == enemy;
    });
    if (attack != targets.end()) {
        // Copied so that StartAttack works on a record outside the stack's own list.
        const SAttackTarget record = *attack;
        PlayVoice(acting, "attack");
        acting.StartAttack(record, false, tick);
        acting.SetMovePoints(0.0f);
        return EMapOrder::Attack;
    }
    return EMapOrder::None;
}

} // namespace Korvath::App
