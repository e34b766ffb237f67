// The skill services as far as bridges go: their state, the rounds the
// bridge skills need, and the effects on their view objects. The effects on
// unit stacks are the view's, handed on to the services given.
#pragma once

#include "game/skills/ISkillServices.h"

namespace Korvath::Game {

class CBridgeSkillServices final : public ISkillServices {
public:
    // Not owned; null: stacks get no effects.
    explicit CBridgeSkillServices(ISkillServices* unitEffects)
        : m_unitEffects(unitEffects)
    {}

    std::uint64_t AttachUnitEffect(CUnitCommander& stack, const std::string& effect) override;
    void DetachUnitEffect(CUnitCommander& stack, std::uint64_t handle) override;

    int GetBridgeState(const CBridge* bridge) override;
    int GetBridgeRounds(const CBridge& bridge, bool destroy) override;
    void SetBridgeState(CBridge& bridge, int state) override;
    int AttachBridgeEffect(CBridge& bridge, const std::string& effect) override;
    void DetachBridgeEffect(CBridge& bridge, int handle) override;

private:
    ISkillServices* m_unitEffects;
};

} // namespace Korvath::Game
