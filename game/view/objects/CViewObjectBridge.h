// The view object of a bridge: the intact or the destroyed picture in one
// of six directions, the explosion when it is blown up, and the effects the
// bridge skills attach by handle. The bridge owns it; the level draws it.
#pragma once

#include "game/missions/IBridgeView.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace Rendering {
class CRenderer;
class CTexturedQuad;
} // namespace Rendering

namespace Korvath::Game {

class CBridge;
class CEffect;

class CViewObjectBridge final : public IBridgeView {
public:
    // Shows the intact picture: the bridge is intact when it makes its view
    // (and not yet fully built, so its state is not read here).
    CViewObjectBridge(CBridge& bridge, Rendering::CRenderer* renderer);
    ~CViewObjectBridge() override;

    bool IsFinished() const override { return false; }
    void Update(int elapsedMs) override;
    void OnTurnPassed() override;
    CGridTile* GetTile() const override;

    // Intact clears every effect; destroyed and not instantly explodes and
    // swaps the pictures 300 ms later.
    void SetState(bool intact, bool instantly) override;
    void SetDirection(int frame) override;
    int GetDirection() const override;
    int AttachEffect(const std::string& name, int turns, float x, float y, float z) override;
    void DetachEffect(int handle) override;

    bool IsShowingIntact() const;
    std::size_t GetEffectCount() const { return m_effects.size(); }

private:
    void ShowPictures();
    int NextHandle();

    CBridge& m_bridge;
    std::unique_ptr<Rendering::CTexturedQuad> m_intactPicture;
    std::unique_ptr<Rendering::CTexturedQuad> m_destroyedPicture;
    std::map<int, std::unique_ptr<CEffect>> m_effects; // by handle; the explosion gets one too
    Rendering::CRenderer* m_renderer;
    int m_lastHandle = 0;
    bool m_intact = true;
    std::uint32_t m_swapTick = 0xFFFFFFFFu; // -1: none due
};

} // namespace Korvath::Game
