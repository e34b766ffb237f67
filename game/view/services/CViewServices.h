// The real presentation behind the game logic's seams: unit and bridge view
// objects, quest markers, effects on stacks for the skills, and the level's
// picture, overlay, markers, arrows and minimap. Installed for its
// lifetime; the silent stand-ins return afterwards.
#pragma once

#include "game/missions/CBridgeSkillServices.h"
#include "game/missions/IMapObjectViews.h"
#include "game/skills/ISkillServices.h"
#include "game/units/IUnitServices.h"
#include "game/world/level/ILevelPresentation.h"

namespace Rendering {
class CRenderer;
}

namespace Korvath::Game {

class CViewServices final : public IUnitServices,
                            public IMapObjectViews,
                            public ISkillServices,
                            public ILevelPresentationFactory {
public:
    // Not owned; the display size is the minimap's screen.
    CViewServices(Rendering::CRenderer* renderer, int screenWidth, int screenHeight);
    ~CViewServices() override;
    CViewServices(const CViewServices&) = delete;
    CViewServices& operator=(const CViewServices&) = delete;

    // --- IUnitServices -----------------------------------------------------
    std::unique_ptr<IUnitView> CreateView(CUnitCommander& stack) override;
    void PlaySound(AudioHelper::CAudioNode& soundNode, const std::string& path, bool loop) override;
    // The voice table's pick; empty without a voice table.
    std::string GetVoiceSample(int party, const std::string& unitType, const std::string& voice) override;

    // --- IMapObjectViews ---------------------------------------------------
    std::unique_ptr<IBridgeView> CreateBridgeView(CBridge& bridge) override;
    std::unique_ptr<IQuestMarker> CreateQuestMarker() override;

    // --- ISkillServices: stacks here, bridges through the bridge services --
    std::uint64_t AttachUnitEffect(CUnitCommander& stack, const std::string& effect) override;
    void DetachUnitEffect(CUnitCommander& stack, std::uint64_t handle) override;
    int GetBridgeState(const CBridge* bridge) override;
    int GetBridgeRounds(const CBridge& bridge, bool destroy) override;
    void SetBridgeState(CBridge& bridge, int state) override;
    int AttachBridgeEffect(CBridge& bridge, const std::string& effect) override;
    void DetachBridgeEffect(CBridge& bridge, int handle) override;

    // --- ILevelPresentationFactory -----------------------------------------
    std::unique_ptr<ILevelPresentation> Create(CLevel& level, const std::string& picturePath,
                                               std::string& error) override;

private:
    Rendering::CRenderer* m_renderer;
    int m_screenWidth;
    int m_screenHeight;
    CBridgeSkillServices m_bridges;
};

} // namespace Korvath::Game
