// A view object that shows nothing and keeps only what the game logic reads
// back: the facing (saved games store it), the node's translation and the
// quest marker. It stands on no tile and finishes when its stack leaves.
#pragma once

#include "game/units/IUnitView.h"

namespace Korvath::Game {

class CSilentUnitView final : public IUnitView {
public:
    void SetDirection(int frame) override { m_direction = frame; }
    int GetDirection() const override { return m_direction; }
    void SetStackSize(int) override {}
    void SetHitTime(std::uint32_t) override {}
    void ShowQuestTarget(bool shown) override { m_questTarget = shown; }
    bool IsQuestTargetShown() const override { return m_questTarget; }
    void OnStackRemoved() override { m_removed = true; }
    void AddFloatingText(const std::string&, const CColor&, std::uint32_t, bool, float) override {}
    void AddFireEffect(const Prototypes::CPrototypeWeapon*, std::uint32_t) override {}
    void AddImpactEffect(const Prototypes::CPrototypeWeapon*, std::uint32_t, bool) override {}
    void AddDestroyEffect(const Prototypes::CPrototypeWeapon*, std::uint32_t) override {}
    bool IsFinished() const override { return m_removed; }
    void Update(int) override {}
    void OnTurnPassed() override {}
    CGridTile* GetTile() const override { return nullptr; }

private:
    int m_direction = 0;
    bool m_questTarget = false;
    bool m_removed = false;
};

} // namespace Korvath::Game
