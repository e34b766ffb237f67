// "destroy_bridge" and "repair_bridge": the owner stack works on a bridge in
// reach, which changes after the bridge's rounds, counted in turn ends of
// both players.
#pragma once

#include "game/skills/CSpecialSkillBase.h"

namespace Korvath::Game {

class CBridge;

class CSpecialSkillChangeBridgeState final : public CSpecialSkillBase {
public:
    // Always targeted, whatever the definition says.
    CSpecialSkillChangeBridgeState(const std::string& name, CUnitMember* owner, bool destroy);

    bool OnGameEvent(SGameEvent* event) override;
    void Activate(CGridTile* tile, CUnitCommander* stack) override;
    // Also takes the effect off the bridge when the work ends unfinished.
    void Deactivate(bool dropAllTargets) override;
    void Serialize(CArchive& archive) override;

    int GetRoundsLeft() const { return m_roundsLeft; }
    CBridge* GetBridge() const { return m_bridge; }

protected:
    void UpdateTargetTiles() override;

private:
    void DetachBridgeEffect();

    int m_roundsLeft = 0;
    CBridge* m_bridge = nullptr; // a game object; bridges are never deleted during a game
    int m_bridgeEffect = 0;      // handle on the bridge's view, 0 for none; not saved
    bool m_destroy;
};

} // namespace Korvath::Game
