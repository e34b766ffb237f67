// What rules.xml defines: road factors, the damage parameters, the damage-text
// styles and how many loaded stacks a container lists.
#pragma once

#include "game/prototypes/SHitStyle.h"

#include <map>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Korvath::Prototypes {

struct SRuleTables {
    std::map<std::pair<int, int>, float> roadFactors; // (unit type id, road id)
    std::map<int, float> roadDefaultFactors;          // by road id
    std::unordered_map<std::string, int> roadIdByName;
    int roadCount = 0;                   // ids 1..roadCount; 0 is "no road"
    float criticalHitProbability = 0.0f; // 0..1
    float criticalHitMultiplier = 0.0f;
    float minDamageMultiplier = 0.0f;
    float explosionDamageMultiplier = 0.0f;
    int maxListedStacks = 0;
    std::vector<SHitStyle> hitStyles; // in file order
};

} // namespace Korvath::Prototypes
