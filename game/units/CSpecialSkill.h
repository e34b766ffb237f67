// What unit members and stacks need of a special skill. The skill classes
// derive from it elsewhere and install their factory here, so members can be
// built before, and without, any skill class.
#pragma once

#include "game/world/IListener.h"

#include <memory>
#include <string>

class CArchive;

namespace Korvath::Game {

class CGridTile;
class CUnitCommander;
class CUnitMember;
class CWeapon;

class CSpecialSkill : public IListener {
public:
    // Makes the skill of that name for the member; null for unknown names.
    using Factory = std::unique_ptr<CSpecialSkill> (*)(const std::string& name, CUnitMember* owner);

    ~CSpecialSkill() override = default;

    // Null when no factory is installed or the name is unknown.
    static std::unique_ptr<CSpecialSkill> CreateSkill(const std::string& name, CUnitMember* owner);
    // Installs the skill classes' factory (null: members get no skills).
    static void SetFactory(Factory factory);

    virtual const std::string& GetName() const = 0;
    virtual bool CanActivate() const = 0;
    // Armed for the owner stack's next map order.
    virtual bool IsAutoSelected() const = 0;
    // Drops the target; the skill leaves the stack's affecting list itself.
    virtual void RemoveTarget(CGridTile* tile, CUnitCommander* stack) = 0;
    virtual void Deactivate(bool dropAllTargets) = 0;
    virtual void RefreshTargetTiles() = 0;
    virtual void Serialize(CArchive& archive) = 0;
    // The weapon a weapon skill lends; null for the others.
    virtual CWeapon* GetWeapon() const { return nullptr; }
    virtual bool IsAttackSkill() const { return false; }
    // A parameter of the skill's definition; 0 when it has none.
    virtual float GetParameter(const std::string& name) const = 0;
};

} // namespace Korvath::Game
