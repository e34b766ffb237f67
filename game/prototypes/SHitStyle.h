// One style of the rising damage texts, chosen by damage factor or by type.
#pragma once

#include "engine/rendering/math/CColor.h"

#include <string>

namespace Korvath::Prototypes {

struct SHitStyle {
    CColor ownAttackColor;   // attacks of the local human player
    CColor enemyAttackColor; // attacks of everybody else
    float scale = 0.0f;
    std::string type;       // also names the text key "ID_DAMAGE_" + type
    float damageMin = 0.0f; // the lowest damage factor the style is for
};

} // namespace Korvath::Prototypes
