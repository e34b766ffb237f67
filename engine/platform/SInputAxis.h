// One normalised input axis with press and release thresholds.
#pragma once

namespace Input {

struct SInputAxis {
    float pressThreshold = 0.7f;
    float releaseThreshold = 0.3f;
    float value = 0.0f;
    float previousValue = 0.0f;
    bool pressed = false;
    bool previouslyPressed = false;
};

} // namespace Input
