// One possible attack of one weapon slot on one enemy stack, with the ready
// weapons of that slot and their members.
#pragma once

#include <vector>

namespace Korvath::Game {

class CUnitCommander;
class CUnitMember;
class CWeapon;

struct SAttackTarget {
    CUnitCommander* target = nullptr;
    int weaponSlot = -1;               // -1: a weapon lent by a skill
    std::vector<CWeapon*> weapons;     // one per member that may fire
    std::vector<CUnitMember*> members; // same order
};

} // namespace Korvath::Game
