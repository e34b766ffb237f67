// What the game world and the level ask of a unit stack; the stack class
// implements it and hands it out through CGameObject::AsWorldUnit.
#pragma once

namespace Korvath::Prototypes {
class CPrototypeUnit;
}

namespace Korvath::Game {

class CGridTile;
class CPlayer;
class CUnitCommander;

class IWorldUnit {
public:
    // The stack itself, for events and callers that need the whole class.
    virtual CUnitCommander* GetStack() = 0;
    // May be null.
    virtual CPlayer* GetOwner() const = 0;
    virtual const Prototypes::CPrototypeUnit* GetPrototype() const = 0;
    // Null while the stack is not on the map.
    virtual CGridTile* GetTile() const = 0;
    // The stack of the member whose container holds this stack; null on the map.
    virtual CUnitCommander* GetCarrier() const = 0;
    // The mission-target marker of its view object.
    virtual void ShowMissionTarget(bool shown) = 0;

protected:
    ~IWorldUnit() = default;
};

} // namespace Korvath::Game
