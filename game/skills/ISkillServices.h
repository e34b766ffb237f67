// What the skills reach beyond the unit stacks: effects on the view objects
// of stacks and bridges, and the bridges themselves (they belong to a higher
// layer). The default shows nothing and knows no bridge, so the bridge skills
// offer no targets until the front end installs the real services.
#pragma once

#include <cstdint>
#include <string>

namespace Korvath::Game {

class CBridge;
class CUnitCommander;

class ISkillServices {
public:
    enum : int {
        NoBridge = -1,
        BridgeDestroyed = 0,
        BridgeIntact = 1
    };

    virtual ~ISkillServices() = default;

    // A handle to the effect started on the stack's view object; 0 when
    // none was made (an unknown effect name, say).
    virtual std::uint64_t AttachUnitEffect(CUnitCommander& stack, const std::string& effect) = 0;
    // Handles that are unknown or ended are ignored.
    virtual void DetachUnitEffect(CUnitCommander& stack, std::uint64_t handle) = 0;

    // NoBridge for a null bridge.
    virtual int GetBridgeState(const CBridge* bridge) = 0;
    // Turn ends of both players to blow it up (destroy) or build it.
    virtual int GetBridgeRounds(const CBridge& bridge, bool destroy) = 0;
    virtual void SetBridgeState(CBridge& bridge, int state) = 0;
    // A looping effect on the bridge's view object; 0 when none was made.
    virtual int AttachBridgeEffect(CBridge& bridge, const std::string& effect) = 0;
    // Handles that are unknown or ended are ignored.
    virtual void DetachBridgeEffect(CBridge& bridge, int handle) = 0;
};

// Never null: the silent services unless others are installed. Not owned.
ISkillServices& GetSkillServices();
void SetSkillServices(ISkillServices* services);

} // namespace Korvath::Game
