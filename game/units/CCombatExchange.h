// One exchange of shots between two stacks: the two lists fired alternately
// (a side on alert first), hits, explosions, damage, the fight-log details
// and the texts, then the voices and effects at the sides' ticks.
#pragma once

#include "game/units/SShot.h"

#include <cstdint>
#include <string>
#include <vector>

struct CColor;

namespace Korvath::Prototypes {
class CPrototypeWeapon;
}

namespace Korvath::Game {

class CUnitCommander;
struct SFightLogEntry;

class CCombatExchange {
public:
    // attacker: the stack the combat runs on (its initiative times the
    // second side).
    CCombatExchange(CUnitCommander& attacker, CUnitCommander& first, CUnitCommander& second,
                    std::vector<SShot>& firstShots, std::vector<SShot>& secondShots, bool reaction);

    void Run();

private:
    struct SSide {
        CUnitCommander* stack;
        std::vector<SShot>* shots;
        const Prototypes::CPrototypeWeapon* firstWeapon = nullptr; // of the first listed shot
        std::uint32_t time = 0;
        int delay = 0;
        int totalHitPoints = 0; // before the combat
        bool alert = false;
        bool openedFire = false;
        bool hit = false;
        bool exploded = false;
        int damageDealt = 0;
    };

    void Schedule(std::uint32_t startTick);
    // The index of the side that fires next, after the alert rule.
    int NextSide(int turn) const;
    void FireShot(int side, int shotCounter);
    void ApplyDamage(int dealt, SSide& target, std::uint32_t textDelay);
    void React();
    void Speak(CUnitCommander& stack, const char* voice, std::uint32_t tick) const;
    const CColor& StyleColor(const SSide& firing, const char* type) const;
    void AddDetail(const std::string& text, CUnitCommander& stack, int damage, int kind);

    CUnitCommander& m_attacker;
    SSide m_sides[2];
    bool m_reaction;
    SFightLogEntry* m_entry = nullptr; // the world's last entry; null without a world
};

} // namespace Korvath::Game
