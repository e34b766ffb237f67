// The value arithmetic of scrollbars: thumb travel per unit, page clicks on
// the track and thumb drags. Results stay inside [min, max] whatever the
// sign of the step; no division by a zero step or an empty range.
#pragma once

#include <optional>

namespace Widgets {

// lo > hi (a record with min above max) keeps the value at lo.
float ClampToRange(float value, float lo, float hi);

// Pixels of thumb travel per unit of value; 0 for an empty range.
float ThumbRatio(int thumbStart, int thumbEnd, float min, float max);

// A click on the track: a step of at least a tenth of the value, toward min
// or toward max.
float PageStep(float value, float step, float min, float max, bool towardMin);

// The value of a thumb dragged to p between the track's ends, in whole
// steps; nothing (the value stays) with a step of 0.
std::optional<float> DragValue(int p, int thumbStart, float step, float ratio, float min, float max);

} // namespace Widgets
