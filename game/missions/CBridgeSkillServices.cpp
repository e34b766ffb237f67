/*
 * Answers the bridge skills from the bridge and its prototype, and turns their orders into calls
 * on the bridge or its view object. Effects on unit stacks pass straight through to the services
 * given at construction.
 */
#include "game/missions/CBridgeSkillServices.h"

#include "game/missions/CBridge.h"
#include "game/missions/IBridgeView.h"
#include "game/prototypes/CPrototypeBridge.h"

namespace Korvath::Game {

std::uint64_t CBridgeSkillServices::AttachUnitEffect(CUnitCommander& stack, const std::string& effect)
{
    // Without services behind it the caller gets 0 as its handle.
    return m_unitEffects != nullptr ? m_unitEffects->AttachUnitEffect(stack, effect) : 0;
}

void CBridgeSkillServices::DetachUnitEffect(CUnitCommander& stack, std::uint64_t handle)
{
    if (m_unitEffects != nullptr) {
        m_unitEffects->DetachUnitEffect(stack, handle);
    }
}

int CBridgeSkillServices::GetBridgeState(const CBridge* bridge)
{
    // A null bridge is a valid question here; the other bridge methods take a reference and need a
    // real one.
    if (bridge == nullptr) {
        return NoBridge;
    }
    return bridge->IsIntact() ? BridgeIntact : BridgeDestroyed;
}

int CBridgeSkillServices::GetBridgeRounds(const CBridge& bridge, bool destroy)
{
    return destroy ? bridge.GetPrototype()->GetRoundsNeededToDestroy()
                   : bridge.GetPrototype()->GetRoundsNeededToBuild();
}

void CBridgeSkillServices::SetBridgeState(CBridge& bridge, int state)
{
    // Every value but BridgeDestroyed leaves the bridge intact.
    bridge.SetState(state == BridgeDestroyed ? CBridge::Destroyed : CBridge::Intact);
}

int CBridgeSkillServices::AttachBridgeEffect(CBridge& bridge, const std::string& effect)
{
    // Looping for as long as the skill keeps it, on the bridge's own place.
    return bridge.GetView()->AttachEffect(effect, -1, 0.0f, 0.0f, 0.0f);
}

void CBridgeSkillServices::DetachBridgeEffect(CBridge& bridge, int handle)
{
    bridge.GetView()->DetachEffect(handle);
}

} // namespace Korvath::Game
