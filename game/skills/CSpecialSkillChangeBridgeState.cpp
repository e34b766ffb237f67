/*
 * Counts down turn ends and then switches a bridge between intact and destroyed, with m_destroy
 * choosing the direction. Activate stores the bridge, asks the services for its rounds and
 * attaches the start effect; OnGameEvent lowers the count and makes the change at 0. The effect
 * comes off through DetachBridgeEffect on both ways out, the finished change and Deactivate.
 */
#include "game/skills/CSpecialSkillChangeBridgeState.h"

#include "engine/archive/CArchive.h"
#include "game/skills/ISkillServices.h"
#include "game/skills/SkillVoices.h"
#include "game/units/CUnitCommander.h"
#include "game/world/CGridTile.h"
#include "game/world/SGameEvent.h"

namespace Korvath::Game {

CSpecialSkillChangeBridgeState::CSpecialSkillChangeBridgeState(const std::string& name, CUnitMember* owner,
                                                               bool destroy)
    : CSpecialSkillBase(name, owner)
    , m_destroy(destroy)
{
    SetActivationType(SSkillDefinition::Targeted);
}

void CSpecialSkillChangeBridgeState::UpdateTargetTiles()
{
    // Only a bridge in the opposite state is work to do: intact ones for destroying, destroyed
    // ones for repairing.
    const int wanted = m_destroy ? ISkillServices::BridgeIntact : ISkillServices::BridgeDestroyed;
    for (CGridTile* tile : TilesInRange()) {
        if (IsVisibleToOwner(tile) && GetSkillServices().GetBridgeState(tile->GetBridge()) == wanted) {
            TargetTiles().push_back(tile);
        }
    }
}

void CSpecialSkillChangeBridgeState::Activate(CGridTile* tile, CUnitCommander* stack)
{
    if (!Start(tile, stack)) {
        return;
    }
    ISkillServices& services = GetSkillServices();
    m_bridge = tile != nullptr ? tile->GetBridge() : nullptr;
    m_roundsLeft = m_bridge != nullptr ? services.GetBridgeRounds(*m_bridge, m_destroy) : 0;
    CUnitCommander* owner = GetOwnerStack();
    if (owner != nullptr) {
        // The work costs the owner stack the rest of its move.
        owner->SetMovePoints(0.0f);
    }
    if (m_bridge != nullptr && !Definition().startEffect.empty()) {
        DetachBridgeEffect();
        m_bridgeEffect = services.AttachBridgeEffect(*m_bridge, Definition().startEffect);
    }
    if (m_destroy) {
        PlayVoice(owner, "destroy_bridge");
    }
}

void CSpecialSkillChangeBridgeState::DetachBridgeEffect()
{
    // A handle of 0 makes this a no-op, so Deactivate may call it again after OnGameEvent has
    // already detached.
    if (m_bridge != nullptr && m_bridgeEffect != 0) {
        GetSkillServices().DetachBridgeEffect(*m_bridge, m_bridgeEffect);
    }
    m_bridgeEffect = 0;
}

bool CSpecialSkillChangeBridgeState::OnGameEvent(SGameEvent* event)
{
    const bool counted = CSpecialSkillBase::OnGameEvent(event);
    if (!IsActive() || event->type != STurnEndEvent::TypeId) {
        return counted;
    }
    // With 2 rounds, the first turn end leaves 1 and the second reaches 0 and changes the bridge.
    // Testing for exactly 0 keeps later turn ends, which take the count below it, from repeating
    // the change.
    if (--m_roundsLeft == 0 && m_bridge != nullptr) {
        // Detached first: the change may take the owner stack (standing on
        // the bridge) and with it this skill out of the game.
        DetachBridgeEffect();
        GetSkillServices().SetBridgeState(*m_bridge,
                                          m_destroy ? ISkillServices::BridgeDestroyed : ISkillServices::BridgeIntact);
    }
    return true;
}

void CSpecialSkillChangeBridgeState::Deactivate(bool dropAllTargets)
{
    CSpecialSkillBase::Deactivate(dropAllTargets);
    DetachBridgeEffect();
}

void CSpecialSkillChangeBridgeState::Serialize(CArchive& archive)
{
    CSpecialSkillBase::Serialize(archive);
    archive.SerializeInt(m_roundsLeft);
    archive.SerializeBridgeRef(m_bridge);
}

} // namespace Korvath::Game
