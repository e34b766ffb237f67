// One weapon's roll for one combat: made by CWeapon::CreateShot, timed and
// fired by the combat of the unit stack.
#pragma once

#include <cstdint>

namespace Korvath::Game {

class CWeapon;

struct SShot {
    int deviation = 0; // compared against the target's size
    int damage = 0;
    int reactionDamage = 0;    // used when the shot answers an attack
    float damageFactor = 0.0f; // picks the damage-text style
    float inaccuracyFactor = 1.0f;
    CWeapon* weapon = nullptr; // not owned
    std::uint32_t time = 0;    // tick of the shot
};

} // namespace Korvath::Game
