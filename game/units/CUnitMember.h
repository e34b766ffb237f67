// One unit of a stack: hit points, weapons, special skills, an optional
// cargo hold and this round's attack and return-fire flags.
#pragma once

#include "game/world/CGameObject.h"

#include <memory>
#include <string>
#include <vector>

namespace Korvath::Prototypes {
class CPrototypeUnit;
}

namespace Korvath::Game {

class CContainer;
class CPlayer;
class CSpecialSkill;
class CUnitCommander;
class CWeapon;

class CUnitMember final : public CGameObject {
public:
    // Also makes the member's own new stack, whose first member it is.
    CUnitMember(const Prototypes::CPrototypeUnit* prototype, CPlayer* owner);
    ~CUnitMember() override;

    void OnRoundBegin() override;
    // A capture of the cargo hold counts turn begins.
    void OnTurnBegin() override;
    // Reading first leaves the stack the constructor made.
    void Serialize(CArchive& archive) override;
    // Leaves the stack, takes the cargo along, deactivates the skills. The
    // skills are deleted with the member object, never during an event.
    void Remove() override;

    // Returns the part of the damage beyond the hit points (0 when the member
    // survives). Damage at or below 0 changes nothing.
    int TakeDamage(int damage);

    int GetHitPoints() const { return m_hitPoints; }
    void SetHitPoints(int hitPoints) { m_hitPoints = hitPoints; }
    CSpecialSkill* FindSkill(const std::string& name) const;
    bool HasSkill(const std::string& name) const { return FindSkill(name) != nullptr; }
    // -1 when absent.
    int GetSkillIndex(const CSpecialSkill* skill) const;
    // The first armed skill, null when none.
    CSpecialSkill* GetSelectedSkill() const;

    const Prototypes::CPrototypeUnit* GetPrototype() const { return m_prototype; }
    CUnitCommander* GetStack() const { return m_stack; }
    void SetStack(CUnitCommander* stack) { m_stack = stack; }
    CContainer* GetContainer() const { return m_container.get(); }
    // By slot: slot i is the prototype's weapon i.
    const std::vector<std::unique_ptr<CWeapon>>& GetWeapons() const { return m_weapons; }
    CWeapon* GetWeapon(int slot) const;
    const std::vector<std::unique_ptr<CSpecialSkill>>& GetSkills() const { return m_skills; }
    bool MayAttack() const { return m_mayAttack; }
    void SetMayAttack(bool may) { m_mayAttack = may; }
    bool MayReturnFire() const { return m_mayReturnFire; }
    void SetMayReturnFire(bool may) { m_mayReturnFire = may; }

private:
    void ApplyCollateralDamage(int damage);

    const Prototypes::CPrototypeUnit* m_prototype; // never null
    CUnitCommander* m_stack = nullptr;
    int m_hitPoints = 0;
    std::unique_ptr<CContainer> m_container; // null without container rules
    std::vector<std::unique_ptr<CWeapon>> m_weapons;
    std::vector<std::unique_ptr<CSpecialSkill>> m_skills;
    bool m_mayAttack = true;
    bool m_mayReturnFire = true;
};

} // namespace Korvath::Game
