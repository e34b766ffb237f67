/*
 * Finds the stacks that only a stretched weapon range can reach and attacks the chosen one.
 * UpdateTargetTiles fills m_records with ready attack records and derives the target tiles from
 * them in the same order. Activate looks the record up again by tile and hands it to the owner
 * stack, so it depends on the last UpdateTargetTiles.
 */
#include "game/skills/CSpecialSkillSniper.h"

#include "engine/os/Ticks.h"
#include "game/units/CUnitCommander.h"
#include "game/world/CGridTile.h"

#include <algorithm>

namespace Korvath::Game {

void CSpecialSkillSniper::UpdateTargetTiles()
{
    CUnitCommander* owner = GetOwnerStack();
    m_records.clear();
    if (owner == nullptr) {
        return;
    }
    owner->ComputeAttackTargets(m_records, false, 1.0f, GetParameter("range_modifier"), nullptr);
    // The normal reach is recomputed first, since the filter below compares against the owner's
    // own list.
    owner->RefreshAttackTargets(false, nullptr);
    const auto& normal = owner->GetAttackTargets();
    // Records are matched by target alone: a stack that is in normal reach of one weapon is
    // dropped, even if other weapons would need the stretch.
    std::erase_if(m_records, [&](const SAttackTarget& record) {
        return std::any_of(normal.begin(), normal.end(),
                           [&](const SAttackTarget& reachable) { return reachable.target == record.target; });
    });
    for (const SAttackTarget& record : m_records) {
        TargetTiles().push_back(record.target->GetTile());
    }
}

void CSpecialSkillSniper::Activate(CGridTile* tile, CUnitCommander* stack)
{
    if (!Start(tile, stack)) {
        return;
    }
    Deactivate(false);
    CUnitCommander* owner = GetOwnerStack();
    if (owner == nullptr || tile == nullptr) {
        return;
    }
    // The records were made when the tiles were offered: the stack there
    // must still be the one they name.
    const auto record = std::find_if(m_records.begin(), m_records.end(), [&](const SAttackTarget& candidate) {
        return candidate.target == tile->GetUnit() && candidate.target->GetTile() == tile;
    });
    if (record != m_records.end() && !record->target->IsRemoving()) {
        // A copy, so the attack does not depend on m_records staying unchanged while it starts.
        const SAttackTarget attack = *record;
        owner->StartAttack(attack, false, Os::GetTickCount());
    }
}

} // namespace Korvath::Game
