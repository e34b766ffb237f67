#include "engine/core/GwidHash.h"

#include <cstddef>
#include <limits>

namespace {

// Characters count as signed bytes, as the ids in the definition files were
// made that way.
uint32_t CharValue(char c)
{
    return static_cast<uint32_t>(static_cast<int32_t>(static_cast<signed char>(c)));
}

// The one signed step of the hash. The two divisions a CPU traps on (by 0 and
// INT_MIN by -1) leave the value as it is.
uint32_t SignedQuotient(uint32_t dividend, uint32_t divisor)
{
    const auto top = static_cast<int32_t>(dividend);
    const auto bottom = static_cast<int32_t>(divisor);
    if (bottom == 0 || (top == std::numeric_limits<int32_t>::min() && bottom == -1)) {
        return dividend;
    }
    return static_cast<uint32_t>(top / bottom);
}

} // namespace

GWID GwidHash(const char* name)
{
    constexpr GWID noName = 0xFFFFFFFFu;
    if (name == nullptr || name[0] == '\0') {
        return noName;
    }
    if (name[1] == '\0') {
        return CharValue(name[0]);
    }

    const uint32_t first = CharValue(name[0]);
    const uint32_t second = CharValue(name[1]);
    uint32_t c = (second * first) * (second * first);
    uint32_t d = second + first;
    for (std::size_t i = 2; name[i] != '\0'; ++i) {
        const uint32_t value = CharValue(name[i]);
        c += d;
        c = (i % 2 == 1) ? c * value : SignedQuotient(c, value);
        c -= d * value;
        d += value;
    }
    return d == 0 ? noName : c / d;
}
