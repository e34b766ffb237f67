// What mappings.xml defines: damage and inaccuracy factors by attack and
// armour type, the cities of the maps, the buying places and drive sounds.
#pragma once

#include "game/prototypes/SUnitTypeFlag.h"

#include <map>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Korvath::Prototypes {

class CPrototypeCity;

struct SCityMapping {
    std::string name;                     // also the text key of its display name
    const CPrototypeCity* type = nullptr; // null for index 0, "no city"
};

struct SMappingTables {
    using TypePair = std::pair<int, int>; // (attack type id, armour type id)

    std::map<TypePair, float> inaccuracyModifiers;
    std::map<TypePair, float> damageModifiers;
    std::vector<SCityMapping> cities; // by city index
    std::vector<int> initialOwners;   // by city index; player id or -1
    std::unordered_map<std::string, int> cityIndexByName;
    std::unordered_map<std::string, SUnitTypeFlag> buyingPlaces; // what each place sells
    std::map<int, std::vector<std::string>> driveSounds;         // by unit type id, in file order
};

} // namespace Korvath::Prototypes
