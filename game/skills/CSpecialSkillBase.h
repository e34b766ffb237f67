// The common part of every skill class: the definition from the skill table,
// the life cycle counted in turn begins of the owner's player, the cooldown
// shared by same-named skills of a stack, the targets with the disabling of
// stacks and the effects shown on them, the target tiles, the activation
// event and the skill's part of a save.
//
// A target keeps the stack it was activated on (as well as the tile): the
// stack may move, and it finds its skills again through its affecting list,
// which holds every skill that keeps it as a target, so no target outlives
// its stack. A skill is deleted only with its member, after the end of the
// turn; when the member is removed (possibly inside one of this skill's own
// handlers) the skill is ended and stops hearing events, but stays valid.
#pragma once

#include "game/skills/SSkillDefinition.h"
#include "game/units/CSpecialSkill.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Korvath::Game {

class CPlayer;

class CSpecialSkillBase : public CSpecialSkill {
public:
    struct STarget {
        CGridTile* tile = nullptr;       // the tile chosen, null when activated on a stack
        CUnitCommander* stack = nullptr; // the stack the skill acts on, null for none
        bool disabled = false;           // this skill disabled the stack
        bool takenEffect = true;         // done: deactivation drops it
    };

    // Reads the definition of the name from the skill table (the initial
    // values without one) and starts listening to game events.
    CSpecialSkillBase(const std::string& name, CUnitMember* owner);
    ~CSpecialSkillBase() override;

    // The skill class behind an interface pointer; null for other skills.
    static CSpecialSkillBase* From(CSpecialSkill* skill);

    // Turn-begin bookkeeping; AfterGameEvent ends the skill after its rounds.
    bool OnGameEvent(SGameEvent* event) override;
    bool AfterGameEvent(SGameEvent* event) override;

    const std::string& GetName() const override { return m_name; }
    bool CanActivate() const override;
    bool IsAutoSelected() const override { return m_armed; }
    bool IsAutoSelectedByDefault() const { return m_armedByDefault; }
    void SetAutoSelected(bool armed) { m_armed = armed; }
    virtual bool IsValidTarget(CGridTile* tile, CUnitCommander* stack) const;
    // A stack given matches the target keeping that stack, else a tile
    // matches the target chosen by that tile.
    void RemoveTarget(CGridTile* tile, CUnitCommander* stack) override;
    // On a tile (its stack too, when one stands there) or on a stack. Does
    // nothing for a tile or stack that is a target already.
    virtual void Activate(CGridTile* tile, CUnitCommander* stack) { static_cast<void>(Start(tile, stack)); }
    bool CanBeActivatedBy(int unitType) const;
    void Deactivate(bool dropAllTargets) override;
    virtual std::string GetTooltip() { return m_tooltip; }
    std::string GetButtonTooltip() { return GetTooltip(); }
    void Serialize(CArchive& archive) override;
    float GetParameter(const std::string& name) const override;
    void RefreshTargetTiles() override;
    bool IsTarget(const CGridTile* tile, const CUnitCommander* stack) const;

    const std::wstring& GetNameTextId() const { return m_nameTextId; }
    const std::wstring& GetDescriptionTextId() const { return m_descriptionTextId; }
    int GetActivationType() const { return m_activationType; }
    int GetCooldownLeft() const { return m_cooldownLeft; }
    void SetCooldownLeft(int rounds) { m_cooldownLeft = rounds; }
    int GetRoundsCooldown() const { return m_roundsCooldown; }
    int GetRoundsActiveSoFar() const { return m_roundsActiveSoFar; }
    bool IsActive() const { return m_active; }
    CUnitMember* GetOwner() const { return m_owner; }
    // Null once the member has left its stack.
    CUnitCommander* GetOwnerStack() const;
    CPlayer* GetOwnerPlayer() const;
    const std::vector<CGridTile*>& GetTargetTiles() const { return m_targetTiles; }
    const std::vector<STarget>& GetTargets() const { return m_targets; }

    // Targets a save may hold per skill.
    static constexpr unsigned MaxTargets = 64;

protected:
    // The common activation; false (nothing done) for a known target.
    [[nodiscard]] bool Start(CGridTile* tile, CUnitCommander* stack);
    // Fills the target tiles; called only when the skill may be used now.
    virtual void UpdateTargetTiles() {}

    const SSkillDefinition& Definition() const { return m_definition; }
    void SetActivationType(int type) { m_activationType = type; }
    int GetRoundsNeededToTakeEffect() const;
    std::vector<STarget>& Targets() { return m_targets; }
    std::vector<CGridTile*>& TargetTiles() { return m_targetTiles; }
    void SetTooltip(std::string text) { m_tooltip = std::move(text); }
    void SetActive(bool active) { m_active = active; }

    // Event 43 for the owner's player.
    bool IsOwnerTurnBegin(const SGameEvent* event) const;
    // The tiles around the owner stack's map tile at hex distances r(minimum)
    // to r(maximum), row by row; none off the map.
    std::vector<CGridTile*> TilesInRange(float minimum, float maximum) const;
    std::vector<CGridTile*> TilesInRange() const { return TilesInRange(m_minRange, m_maxRange); }
    bool IsVisibleToOwner(const CGridTile* tile) const;
    // A stack of another player than the owner's.
    bool IsEnemy(const CUnitCommander* stack) const;

private:
    bool CountTurnBegin(const SGameEvent* event);
    void ShareCooldown();
    // The stack leaves the skill's hold: its affecting entry (when leaving),
    // its disabling, and the effects when they stop with the skill.
    void Release(STarget& target, bool leaveAffecting, bool detachEffects);
    void PostActivated(CGridTile* tile);

    std::string m_name;
    std::wstring m_nameTextId = L"ID_SKILL_NAME_UnknownSkill";
    std::wstring m_descriptionTextId = L"ID_SKILL_NAME_UnknownDescription";
    SSkillDefinition m_definition;
    int m_activationType;
    CUnitMember* m_owner; // owns this skill
    int m_roundsActive;
    int m_roundsNeededToTakeEffect;
    int m_roundsCooldown;
    int m_roundsActiveSoFar = 0;
    int m_cooldownLeft = 0;  // owner turn begins still to wait
    float m_minRange = 1.0f; // tiles
    float m_maxRange = 1.0f;
    bool m_armed;
    bool m_armedByDefault;
    bool m_active = false;
    bool m_ownerDisabled = false;
    std::vector<STarget> m_targets;
    std::vector<CGridTile*> m_targetTiles;
    std::string m_tooltip;
    std::vector<std::uint64_t> m_effectHandles; // started on the targets' views
};

} // namespace Korvath::Game
