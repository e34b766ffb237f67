// A weapon of a unit member (or of a weapon skill): ammunition, cooldown and
// the roll of one shot. Owned and deleted by its member or skill; its
// removal only unregisters it.
#pragma once

#include "game/units/SShot.h"
#include "game/world/CGameObject.h"

namespace Korvath::Prototypes {
class CPrototypeWeapon;
}

namespace Korvath::Game {

class CWeapon final : public CGameObject {
public:
    explicit CWeapon(const Prototypes::CPrototypeWeapon* prototype);

    void OnRoundEnd() override;
    void Serialize(CArchive& archive) override;

    // Rolls damage factor, critical hit and deviation, in this order, from
    // the calling thread's random numbers; then the weapon cools down and
    // spends one round (never below 0).
    SShot CreateShot(int targetArmorType);

    bool IsReady() const { return m_ammunition > 0 && m_cooldown == 0; }
    const Prototypes::CPrototypeWeapon* GetPrototype() const { return m_prototype; }
    int GetCooldown() const { return m_cooldown; }
    void SetCooldown(int rounds) { m_cooldown = rounds; }
    int GetAmmunition() const { return m_ammunition; }
    void SetAmmunition(int shots) { m_ammunition = shots; }

private:
    const Prototypes::CPrototypeWeapon* m_prototype;
    int m_cooldown = 0;   // rounds until it may fire again
    int m_ammunition = 0; // shots left
};

} // namespace Korvath::Game
