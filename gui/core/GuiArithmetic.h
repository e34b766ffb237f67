// Integer arithmetic on record values: sums wrap like the original's 32-bit
// integers and float results are cut into range, so no data file can make
// the arithmetic undefined.
#pragma once

#include <cstdint>

inline int32_t GuiWrap(int64_t value)
{
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(value)));
}

// Truncates towards zero; out-of-range values (and NaN) are held at the ends.
inline int32_t GuiTruncate(float value)
{
    if (!(value > -2147483648.0f)) {
        return INT32_MIN;
    }
    if (value >= 2147483648.0f) {
        return INT32_MAX;
    }
    return static_cast<int32_t>(value);
}
