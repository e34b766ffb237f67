// A view object that shows nothing and keeps only what the game logic reads
// back: the facing (saved games store it) and the node's translation.
#pragma once

#include "game/units/IUnitView.h"

namespace Korvath::Game {

class CSilentUnitView final : public IUnitView {
public:
    void SetDirection(int frame) override { m_direction = frame; }
    int GetDirection() const override { return m_direction; }
    void SetStackSize(int) override {}
    void SetHitTime(std::uint32_t) override {}
    void ShowQuestTarget(bool) override {}
    void OnStackRemoved() override {}
    void AddFloatingText(const std::string&, const CColor&, std::uint32_t, bool, float) override {}
    void AddFireEffect(const Prototypes::CPrototypeWeapon*, std::uint32_t) override {}
    void AddImpactEffect(const Prototypes::CPrototypeWeapon*, std::uint32_t, bool) override {}
    void AddDestroyEffect(const Prototypes::CPrototypeWeapon*, std::uint32_t) override {}

private:
    int m_direction = 0;
};

} // namespace Korvath::Game
