// A cursor moved by raw mouse motion inside a fixed range.
#pragma once

namespace Input {

class CCursorDevice {
public:
    virtual ~CCursorDevice() = default;

    // Scales the delta by the sensitivity, applies the inversion, moves the
    // position and keeps it within origin .. origin + range.
    void MoveBy(const float delta[2]);

    float X() const { return m_position[0]; }
    float Y() const { return m_position[1]; }
    void SetPosition(float x, float y);
    void SetSensitivity(float x, float y);
    void SetInverted(bool x, bool y);

protected:
    virtual void ApplyDelta(const float delta[2], float position[2]) = 0;

private:
    float m_range[2] = {1024.0f, 768.0f};
    float m_origin[2] = {0.0f, 0.0f};
    float m_sensitivity[2] = {1.0f, 1.0f};
    float m_position[2] = {0.0f, 0.0f};
    bool m_inverted[2] = {false, false};
};

// Adds the delta to the position.
class CCursorDeviceLinear final : public CCursorDevice {
protected:
    void ApplyDelta(const float delta[2], float position[2]) override;
};

} // namespace Input
