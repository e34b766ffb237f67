// What a unit stack asks of its view object: a scene node whose local
// translation is the stack's place on the map, plus the facing, the status
// displays and the combat presentation scheduled at ticks. The level owns it
// once the stack is placed.
#pragma once

#include "game/world/level/CViewObject.h"

#include <cstdint>
#include <string>

struct CColor;

namespace Korvath::Prototypes {
class CPrototypeWeapon;
}

namespace Korvath::Game {

class IUnitView : public CViewObject {
public:
    IUnitView() = default;

    // Frames 0 to 5, numbered as the facing directions.
    virtual void SetDirection(int frame) = 0;
    virtual int GetDirection() const = 0;
    virtual void SetStackSize(int members) = 0;
    // The health display follows the members at that tick (0: at once).
    virtual void SetHitTime(std::uint32_t tick) = 0;
    // The mission-target marker.
    virtual void ShowQuestTarget(bool shown) = 0;
    virtual bool IsQuestTargetShown() const = 0;
    // The stack left the game without being destroyed in combat.
    virtual void OnStackRemoved() = 0;
    virtual void AddFloatingText(const std::string& text, const CColor& colour, std::uint32_t delayMs, bool grow,
                                 float scale) = 0;
    virtual void AddFireEffect(const Prototypes::CPrototypeWeapon* weapon, std::uint32_t tick) = 0;
    virtual void AddImpactEffect(const Prototypes::CPrototypeWeapon* weapon, std::uint32_t tick, bool shifted) = 0;
    // The stack was destroyed in combat; the view stops referring to it.
    virtual void AddDestroyEffect(const Prototypes::CPrototypeWeapon* weapon, std::uint32_t tick) = 0;
};

} // namespace Korvath::Game
