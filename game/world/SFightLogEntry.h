// The fight log's records: one entry per attack, one detail per event of it.
#pragma once

#include <string>
#include <vector>

namespace Korvath::Prototypes {
class CPrototypeUnit;
}

namespace Korvath::Game {

class CPlayer;

struct SFightLogDetail {
    enum : int {
        Missed = 0,
        Hit = 1,
        Explosion = 2,
        MemberDestroyed = 3,
        StackDestroyed = 4
    };

    std::string text; // with a hit: the hit style's type
    CPlayer* player = nullptr;
    const Prototypes::CPrototypeUnit* prototype = nullptr;
    int damage = -1; // -1 when none
    int kind = Missed;
};

struct SFightLogEntry {
    int attackerId = 0; // object id of the attacking stack
    const Prototypes::CPrototypeUnit* attacker = nullptr;
    const Prototypes::CPrototypeUnit* target = nullptr;
    int attackerMembers = 0;
    int targetMembers = 0;
    std::vector<SFightLogDetail> details; // in the order they happened
};

} // namespace Korvath::Game
