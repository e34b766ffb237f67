// The refill skills (any name containing "refill"): fuel, ammunition or hit
// points for own stacks in reach (vehicles: targeted) or for stacks that
// board the owner's hold (buildings: automatic), from a finite or infinite
// supply. A building also restores the supply of the same kind's vehicles.
#pragma once

#include "game/skills/CSpecialSkillBase.h"

namespace Korvath::Game {

struct SContainerEnterEvent;

class CSpecialSkillRefill final : public CSpecialSkillBase {
public:
    enum : int {
        Fuel = 0,
        Ammunition = 1,
        HitPoints = 2
    };
    static constexpr int Infinite = -1;
    // What a skill's own weapon is filled to.
    static constexpr int SkillWeaponAmmunition = 100;

    CSpecialSkillRefill(const std::string& name, CUnitMember* owner);

    // The kind a refill skill name names.
    static int KindOf(const std::string& name);

    bool OnGameEvent(SGameEvent* event) override;
    bool CanActivate() const override;
    bool IsValidTarget(CGridTile* tile, CUnitCommander* stack) const override;
    void Activate(CGridTile* tile, CUnitCommander* stack) override;
    // The kind's text, ": ", then the supply left and the maximum, or the
    // infinite text.
    std::string GetTooltip() override;
    void Serialize(CArchive& archive) override;

    int GetKind() const { return m_kind; }
    int GetMaxSupply() const { return m_maxSupply; }
    int GetSupplyLeft() const { return m_supplyLeft; }
    void RestoreSupply() { m_supplyLeft = m_maxSupply; }

protected:
    void UpdateTargetTiles() override;

private:
    bool IsInfinite() const { return m_maxSupply == Infinite; }
    bool HasSupply() const { return IsInfinite() || m_supplyLeft > 0; }
    bool IsBuilding() const;
    bool NeedsRefill(const CUnitCommander& stack) const;
    // A stack of vehicles whose supply of this kind a building restores.
    bool NeedsSupply(const CUnitCommander& stack) const;
    // The share of a need the supply gives, taken from a finite supply.
    int Give(int need);
    void Refill(CUnitCommander& stack);
    void RefillAmmunition(CUnitCommander& stack);
    void RestoreVehicles(CUnitCommander& stack) const;
    void OnBoarding(const SContainerEnterEvent& event);

    int m_kind;
    int m_maxSupply; // Infinite or the amount
    int m_supplyLeft;
};

} // namespace Korvath::Game
