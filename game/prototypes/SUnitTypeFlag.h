// A yes/no rule by unit type: a default with overrides for some unit type ids
// (who may enter, capture, be bought, be attacked).
#pragma once

#include <map>

namespace Korvath::Prototypes {

struct SUnitTypeFlag {
    bool defaultValue = false;
    std::map<int, bool> overrides; // unit type id -> value

    bool Get(int unitType) const
    {
        const auto found = overrides.find(unitType);
        return found == overrides.end() ? defaultValue : found->second;
    }
};

} // namespace Korvath::Prototypes
