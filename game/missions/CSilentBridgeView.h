// A bridge view that shows nothing and keeps what the game logic and the
// tests read back: the state, the direction and the attached effects.
#pragma once

#include "game/missions/IBridgeView.h"

#include <algorithm>
#include <vector>

namespace Korvath::Game {

class CSilentBridgeView final : public IBridgeView {
public:
    void SetState(bool intact, bool) override
    {
        m_intact = intact;
        if (intact) {
            m_effects.clear(); // as the real view: repair clears every effect
        }
    }
    void SetDirection(int frame) override { m_direction = frame; }
    int GetDirection() const override { return m_direction; }
    int AttachEffect(const std::string&, int, float, float, float) override
    {
        m_effects.push_back(++m_lastHandle);
        return m_lastHandle;
    }
    void DetachEffect(int handle) override { std::erase(m_effects, handle); }
    bool IsFinished() const override { return false; }
    void Update(int) override {}
    void OnTurnPassed() override {}
    CGridTile* GetTile() const override { return nullptr; }

    bool IsIntact() const { return m_intact; }
    const std::vector<int>& GetEffects() const { return m_effects; }

private:
    bool m_intact = true;
    int m_direction = 0;
    int m_lastHandle = 0;
    std::vector<int> m_effects; // handles of the attached effects
};

} // namespace Korvath::Game
