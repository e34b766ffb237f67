/*
 * Answers accuracy queries with a zero factor for the owning member and ends with its stack's
 * combat. Activate arms m_waitingForFirstShot, the stack's next opening of fire turns that into
 * the active state, and the flag is saved so that a loaded game keeps waiting.
 */
#include "game/skills/CSpecialSkillHitAndRun.h"

#include "engine/archive/CArchive.h"
#include "game/world/SGameEvent.h"

namespace Korvath::Game {

bool CSpecialSkillHitAndRun::OnGameEvent(SGameEvent* event)
{
    const bool counted = CSpecialSkillBase::OnGameEvent(event);
    const CUnitCommander* stack = GetOwnerStack();
    if (IsActive()) {
        if (event->type == SWeaponInaccuracyEvent::TypeId) {
            auto* query = static_cast<SWeaponInaccuracyEvent*>(event);
            // Compared by member, not by stack: the stack's other members get nothing from this
            // skill.
            if (query->member == GetOwner()) {
                query->factor = 0.0f;
                return true;
            }
        } else if (event->type == SCombatEndEvent::TypeId && stack != nullptr &&
                   static_cast<SCombatEndEvent*>(event)->stack == stack) {
            Deactivate(false);
            return true;
        }
    }
    if (m_waitingForFirstShot && event->type == SOpenFireEvent::TypeId && stack != nullptr &&
        static_cast<SOpenFireEvent*>(event)->shooter == stack) {
        // Cleared so that one activation reacts to one first shot only.
        m_waitingForFirstShot = false;
        SetActive(true);
        return true;
    }
    return counted;
}

void CSpecialSkillHitAndRun::Activate(CGridTile* tile, CUnitCommander* stack)
{
    if (Start(tile, stack)) {
        m_waitingForFirstShot = true;
    }
}

void CSpecialSkillHitAndRun::Serialize(CArchive& archive)
{
    CSpecialSkillBase::Serialize(archive);
    archive.SerializeBool(m_waitingForFirstShot);
}

} // namespace Korvath::Game
