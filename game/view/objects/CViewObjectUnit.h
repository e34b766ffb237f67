// The view object of a unit stack: the unit picture in one of six
// directions, the status strip (owner flag, stack size, health bar, action
// and supply markers), cargo slots, damage-state effects, the quest marker,
// fire and impact effects at ticks, rising texts, and after a destruction
// the explosion and the wreck. The level owns it once the stack is placed.
#pragma once

#include "game/units/IUnitView.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

class CTextEffect;

namespace Rendering {
class CColoredQuad;
class CRenderer;
class CTexturedQuad;
} // namespace Rendering

namespace Korvath::Game {

class CBar;
class CEffect;
class CUnitCommander;

class CViewObjectUnit final : public IUnitView {
public:
    // Makes quads on the renderer (plain data until drawn: the loading
    // worker may call this under the renderer's resource lock).
    CViewObjectUnit(CUnitCommander& stack, Rendering::CRenderer* renderer);
    ~CViewObjectUnit() override;

    // --- CViewObject --------------------------------------------------------
    bool IsFinished() const override;
    void Update(int elapsedMs) override;
    void OnTurnPassed() override;
    CGridTile* GetTile() const override;
    bool IsHiddenFrom(const CPlayer* viewer) const override;

    // --- IUnitView ----------------------------------------------------------
    void SetDirection(int frame) override;
    int GetDirection() const override;
    // Frames of 1 to 10 members; more show 10.
    void SetStackSize(int members) override;
    void SetHitTime(std::uint32_t tick) override;
    void ShowQuestTarget(bool shown) override;
    bool IsQuestTargetShown() const override;
    void OnStackRemoved() override;
    void AddFloatingText(const std::string& text, const CColor& colour, std::uint32_t delayMs, bool grow,
                         float scale) override;
    void AddFireEffect(const Prototypes::CPrototypeWeapon* weapon, std::uint32_t tick) override;
    void AddImpactEffect(const Prototypes::CPrototypeWeapon* weapon, std::uint32_t tick, bool shifted) override;
    void AddDestroyEffect(const Prototypes::CPrototypeWeapon* weapon, std::uint32_t tick) override;

    // An effect that starts at the tick at the position; 0 when the effect
    // cannot be made. With endsWithUnit it goes when the stack is destroyed.
    std::uint64_t AttachEffect(const std::string& name, int turns, std::uint32_t startTick, float x, float y, float z,
                               bool endsWithUnit);
    // Unknown or ended handles are ignored; a pending effect goes unseen.
    void DetachEffect(std::uint64_t handle);
    // The handle after last: the low 32 bits count from 1, the high 32 bits
    // count the wrap-arounds of the low part.
    static std::uint64_t NextHandle(std::uint64_t last);

    // What the tests and the screenshots read back.
    const Rendering::CTexturedQuad& GetStrip() const { return *m_strip; }
    const Rendering::CColoredQuad& GetActionMarker() const { return *m_actionMarker; }
    const Rendering::CColoredQuad& GetSupplyMarker() const { return *m_supplyMarker; }
    const CBar& GetHealthBar() const { return *m_healthBar; }
    const Rendering::CTexturedQuad& GetFlag(int index) const { return *m_flags[static_cast<std::size_t>(index)]; }
    // Damage effect i is shown.
    bool IsDamageShown(std::size_t index) const;
    std::size_t GetRunningEffectCount() const { return m_running.size(); }
    std::size_t GetAttachedEffectCount() const { return m_attached.size(); }
    std::size_t GetPendingEffectCount() const { return m_pending.size(); }
    bool HasWreckShown() const;

private:
    struct SDue {
        std::uint32_t tick;
        std::unique_ptr<CEffect> effect;
        int sequence; // -1: random when it starts
    };
    struct SAttached {
        std::uint32_t tick; // start tick while pending
        std::unique_ptr<CEffect> effect;
        bool endsWithUnit;
    };

    void BuildStatusStrip(Rendering::CRenderer* renderer);
    void BuildCargo(Rendering::CRenderer* renderer, int capacity);
    void BuildDamageEffects();
    void RefreshHealth();
    void ReplaceByWreck();
    void StartDue(std::vector<SDue>& due, std::uint32_t now, bool byFacing);
    void UpdateRunning(int elapsedMs);
    void UpdateAttached(int elapsedMs);
    void UpdateTexts(int elapsedMs);
    void UpdateStatus(int elapsedMs);

    CUnitCommander* m_stack; // null once the stack is destroyed or gone
    Rendering::CRenderer* m_renderer;
    std::unique_ptr<Rendering::CTexturedQuad> m_unitPicture;
    std::unique_ptr<Rendering::CTexturedQuad> m_wreck; // null without a wreck picture
    Rendering::CTexturedQuad* m_strip = nullptr;       // owned by the info node, as the rest of the strip
    std::array<Rendering::CTexturedQuad*, 3> m_flags{};
    Rendering::CColoredQuad* m_actionMarker = nullptr;
    Rendering::CColoredQuad* m_supplyMarker = nullptr;
    CBar* m_healthBar = nullptr;
    Rendering::CNode* m_infoNode = nullptr;  // owned by the unit picture
    Rendering::CNode* m_cargoNode = nullptr; // owned by the unit picture; null without a hold
    std::vector<Rendering::CTexturedQuad*> m_cargoEmpty;
    std::vector<Rendering::CTexturedQuad*> m_cargoUsed;
    std::vector<std::unique_ptr<CEffect>> m_running;
    std::vector<std::unique_ptr<CEffect>> m_damageEffects; // one per entry, null when not made
    std::map<std::uint64_t, SAttached> m_attached;
    std::map<std::uint64_t, SAttached> m_pending;
    std::vector<SDue> m_fireDue;
    std::vector<SDue> m_impactDue;
    std::vector<std::unique_ptr<CTextEffect>> m_texts;
    std::unique_ptr<CEffect> m_questMarker; // null when "quest_target" cannot be made
    bool m_questShown = false;
    std::uint32_t m_destructionTick = 0xFFFFFFFFu; // -1: never
    std::uint32_t m_healthTick = 0xFFFFFFFFu;
    CGridTile* m_rememberedTile = nullptr;
    bool m_alive = true;
    bool m_finished = false;
    std::uint64_t m_handles = 0;
};

} // namespace Korvath::Game
