// One skill's definition from skills.xml, resolved once at start-up. A
// skill without an element of its own keeps these initial values.
#pragma once

#include <map>
#include <string>
#include <unordered_map>
#include <vector>

namespace Korvath::Game {

struct SSkillDefinition {
    enum : int {
        Automatic = 0,
        AlwaysActive = 1,
        Targeted = 2,
        NoTargetSelection = 3
    };

    bool found = false; // the file has an element of this name
    int activationType = Targeted;
    bool autoSelected = false;
    bool canDisableOwner = false;
    bool canDisableTarget = false;
    bool usableByDefault = true;
    std::map<int, bool> usableByUnitType; // unit type id -> usable
    int roundsActive = 1;                 // owner turn begins
    int roundsNeededToTakeEffect = 1;
    int roundsCooldown = 3;
    std::unordered_map<std::string, float> parameters; // the first of a name
    std::string startEffect;                           // effects.xml name; empty: none
    bool stopEffectsWhenDeactivated = true;
    int refillAmount = 0; // -1: infinite
    bool hasWeapon = false;
    std::string weaponName;
    int weaponAmmunition = 0;
    std::vector<int> blockedUnitTypes; // unit type ids
};

} // namespace Korvath::Game
