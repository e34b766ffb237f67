// The game rules' rounding: the integer part of ceil(x - 0.5) in single
// precision, so 2.5 rounds down to 2 and -2.5 to -3.
#pragma once

#include <cmath>
#include <limits>

namespace Korvath::Game {

// Values beyond the int range (an infinite quotient, say) saturate instead of
// converting out of range; NaN gives 0.
inline int RuleRound(float value)
{
    const float rounded = std::ceil(value - 0.5f);
    if (!(rounded == rounded)) {
        return 0;
    }
    if (rounded >= 2147483520.0f) {
        return std::numeric_limits<int>::max();
    }
    if (rounded <= -2147483648.0f) {
        return std::numeric_limits<int>::min();
    }
    return static_cast<int>(rounded);
}

} // namespace Korvath::Game
