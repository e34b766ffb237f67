// A quest marker that shows nothing and keeps what the tests read back.
#pragma once

#include "game/missions/IQuestMarker.h"

namespace Korvath::Game {

// Each setter overwrites the value before it, so the getters tell the latest state and not how
// often it changed.
class CSilentQuestMarker final : public IQuestMarker {
public:
    void Play(int sequence) override { m_sequence = sequence; }
    // Time has no effect here: a played sequence stays the current one until the next Play.
    void Update(int) override {}
    void SetVisible(bool visible) override { m_visible = visible; }
    void SetPosition(float x, float y, float z) override
    {
        m_x = x;
        m_y = y;
        m_z = z;
    }
    // Nothing resets this flag, so a repeated call changes nothing.
    void AttachToMap() override { m_attached = true; }

    int GetSequence() const { return m_sequence; }
    bool IsVisible() const override { return m_visible; }
    bool IsAttached() const { return m_attached; }
    float GetX() const { return m_x; }
    float GetY() const { return m_y; }
    float GetZ() const { return m_z; }

private:
    int m_sequence = -1; // -1: not played
    // A new marker counts as visible until SetVisible(false) is called.
    bool m_visible = true;
    bool m_attached = false;
    float m_x = 0.0f;
    float m_y = 0.0f;
    float m_z = 0.0f;
};

} // namespace Korvath::Game
