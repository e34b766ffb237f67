/*
 * Pure arithmetic on a scrollbar's value and thumb, with ThumbRatio supplying the ratio DragValue
 * divides by.
 */
#include "gui/widgets/scrollbars/ScrollbarMath.h"

#include <cmath>

namespace Widgets {

float ClampToRange(float value, float lo, float hi)
{
    // The negated test also sends NaN to lo.
    if (!(value > lo)) {
        return lo;
    }
    return value > hi ? (hi < lo ? lo : hi) : value;
}

float ThumbRatio(int thumbStart, int thumbEnd, float min, float max)
{
    if (max == min) {
        return 0.0f;
    }
    return static_cast<float>(thumbEnd - thumbStart) / (max - min);
}

float PageStep(float value, float step, float min, float max, bool towardMin)
{
    // At value 50 and step 2 the click moves by 5; at value 10 it moves by 2.
    const float tenth = value * 0.1f;
    const float amount = step > tenth ? step : tenth;
    return ClampToRange(towardMin ? value - amount : value + amount, min, max);
}

std::optional<float> DragValue(int p, int thumbStart, float step, float ratio, float min, float max)
{
    if (ratio == 0.0f) {
        return ClampToRange(0.0f, min, max);
    }
    if (step == 0.0f) {
        return std::nullopt;
    }
    // With step 2 and ratio 5, a drag of 25 pixels gives floor(2.5) = 2 steps, so the value is 4.
    const float steps = std::floor(static_cast<float>(p - thumbStart) / (step * ratio));
    return ClampToRange(steps * step, min, max);
}

} // namespace Widgets
