// Unit services that record: every view call with its arguments and the
// tick, every sound played, and voices from a fixed table.
#pragma once

#include "game/units/IUnitServices.h"
#include "game/units/IUnitView.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace Support {

struct SViewCall {
    std::string call;
    std::string text;   // texts, or the weapon's name for effects
    std::uint32_t tick; // the tick or delay given
    int value;          // frame, stack size, grow flag, shifted flag
};

class CRecordingUnitView final : public Korvath::Game::IUnitView {
public:
    void SetDirection(int frame) override;
    int GetDirection() const override { return m_direction; }
    void SetStackSize(int members) override;
    void SetHitTime(std::uint32_t tick) override;
    void ShowQuestTarget(bool shown) override;
    void OnStackRemoved() override;
    void AddFloatingText(const std::string& text, const CColor& colour, std::uint32_t delayMs, bool grow,
                         float scale) override;
    void AddFireEffect(const Korvath::Prototypes::CPrototypeWeapon* weapon, std::uint32_t tick) override;
    void AddImpactEffect(const Korvath::Prototypes::CPrototypeWeapon* weapon, std::uint32_t tick,
                         bool shifted) override;
    void AddDestroyEffect(const Korvath::Prototypes::CPrototypeWeapon* weapon, std::uint32_t tick) override;
    bool IsQuestTargetShown() const override { return false; }
    // Kept until the level goes, so the tests can read it after the stack left.
    bool IsFinished() const override { return false; }
    void Update(int) override {}
    void OnTurnPassed() override {}
    Korvath::Game::CGridTile* GetTile() const override { return nullptr; }

    std::vector<SViewCall> calls;
    // Of the calls named so.
    std::vector<SViewCall> Calls(const std::string& call) const;

private:
    int m_direction = 0;
};

struct SPlayedSound {
    std::string path;
    bool loop;
    std::uint32_t tick;
};

class CRecordingUnitServices final : public Korvath::Game::IUnitServices {
public:
    // Installs itself for its lifetime.
    CRecordingUnitServices();
    ~CRecordingUnitServices() override;

    std::unique_ptr<Korvath::Game::IUnitView> CreateView(Korvath::Game::CUnitCommander& stack) override;
    void PlaySound(AudioHelper::CAudioNode& node, const std::string& path, bool loop) override;
    std::string GetVoiceSample(int party, const std::string& unitType, const std::string& voice) override;

    std::vector<SPlayedSound> sounds;
    // (party, unit type, voice) -> path; missing entries have no voice.
    std::map<std::tuple<int, std::string, std::string>, std::string> voices;
    // Every voice name asked for, in order.
    std::vector<std::string> askedVoices;
};

// The recording view of a stack made while the services were installed.
CRecordingUnitView& ViewOf(const Korvath::Game::CUnitCommander& stack);

} // namespace Support
