// The weapon strikes ("rocket_launcher", "bomb_carpet", ...): every member
// of the owner stack fires the skill's own weapon once at a visible enemy.
#pragma once

#include "game/skills/CSpecialSkillBase.h"

#include <memory>

namespace Korvath::Game {

class CSpecialSkillWeapon final : public CSpecialSkillBase {
public:
    // Without a weapon of weapons.xml (no element, or a name that is not a
    // weapon) the skill can never be used.
    CSpecialSkillWeapon(const std::string& name, CUnitMember* owner);
    ~CSpecialSkillWeapon() override;

    bool CanActivate() const override;
    void Activate(CGridTile* tile, CUnitCommander* stack) override;
    // The weapon follows the base part only when there is one: both sides of
    // a save build the skill from the same definition.
    void Serialize(CArchive& archive) override;
    CWeapon* GetWeapon() const override { return m_weapon.get(); }
    bool IsAttackSkill() const override { return true; }

protected:
    void UpdateTargetTiles() override;

private:
    std::unique_ptr<CWeapon> m_weapon; // a game object owned by the skill
};

} // namespace Korvath::Game
