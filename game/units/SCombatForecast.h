// What an attack of one stack on another would do both ways, without dice.
#pragma once

namespace Korvath::Prototypes {
class CPrototypeWeapon;
}

namespace Korvath::Game {

struct SCombatForecast {
    const Prototypes::CPrototypeWeapon* attackWeapon = nullptr; // null: no attack record
    const Prototypes::CPrototypeWeapon* returnWeapon = nullptr; // null: no return fire
    int attackMinDamage = 0;
    int attackMaxDamage = 0;
    int returnMinDamage = 0;
    int returnMaxDamage = 0;
    float attackHitChance = 0.0f; // percent, at most 100
    float returnHitChance = 0.0f;
};

} // namespace Korvath::Game
