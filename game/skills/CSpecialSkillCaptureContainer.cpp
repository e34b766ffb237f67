/*
 * Sends the owner stack onto a neighbouring carrier and then watches whether the capture still
 * stands. UpdateTargetTiles marks the tiles, Activate only orders the move, and at later turn
 * begins, of either player, OnGameEvent compares the container's capturer and the carrier's owner
 * with the owner stack.
 */
#include "game/skills/CSpecialSkillCaptureContainer.h"

#include "game/skills/SkillVoices.h"
#include "game/units/CContainer.h"
#include "game/units/CUnitCommander.h"
#include "game/world/CGridTile.h"
#include "game/world/SGameEvent.h"

namespace Korvath::Game {

void CSpecialSkillCaptureContainer::UpdateTargetTiles()
{
    const CUnitCommander* owner = GetOwnerStack();
    if (IsActive() || owner == nullptr) {
        return;
    }
    for (CGridTile* tile : TilesInRange(1.0f, 1.0f)) {
        const CUnitCommander* stack = tile->GetUnit();
        if (stack != nullptr && stack->CanBeCapturedBy(*owner)) {
            TargetTiles().push_back(tile);
        }
    }
}

void CSpecialSkillCaptureContainer::Activate(CGridTile* tile, CUnitCommander* stack)
{
    if (!Start(tile, stack)) {
        return;
    }
    CUnitCommander* owner = GetOwnerStack();
    if (owner == nullptr || tile == nullptr) {
        return;
    }
    // One step onto the carrier; the move's arrival starts the capture.
    SReachableTile step;
    step.destination = tile;
    step.stopTile = tile;
    step.path = {tile};
    step.stepFlags = {true};
    owner->StartMove(step, false);
    PlayVoice(owner, "capture_building");
}

bool CSpecialSkillCaptureContainer::OnGameEvent(SGameEvent* event)
{
    const bool counted = CSpecialSkillBase::OnGameEvent(event);
    if (!IsActive() || event->type != STurnBeginEvent::TypeId) {
        return counted;
    }
    const CUnitCommander* owner = GetOwnerStack();
    const CContainer* container = owner != nullptr ? owner->GetContainer() : nullptr;
    const CUnitCommander* carrier = container != nullptr ? container->GetCarrier() : nullptr;
    // The capture goes on only while the owner stack sits in a container that has a carrier, is
    // its capturer, and the carrier still belongs to another player. Once the carrier is on the
    // owner's side, or the owner stack has left the container, the skill ends.
    if (carrier != nullptr && container->GetCapturer() == owner && carrier->GetOwner() != owner->GetOwner()) {
        return false;
    }
    Deactivate(false);
    return true;
}

} // namespace Korvath::Game
