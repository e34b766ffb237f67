// What the game world and the level ask of a city; the city class
// implements it and hands it out through CGameObject::AsWorldCity.
#pragma once

#include <string>

namespace Korvath::Prototypes {
class CPrototypeCity;
}

namespace Korvath::Game {

class CCity;
class CGridTile;
class CPlayer;

class IWorldCity {
public:
    virtual CCity* GetCity() = 0;
    // The mappings.xml name.
    virtual const std::string& GetName() const = 0;
    virtual const Prototypes::CPrototypeCity* GetCityType() const = 0;
    // Null when nobody owns it.
    virtual CPlayer* GetOwner() const = 0;
    virtual void SetOwner(CPlayer* owner) = 0;
    // The city takes the tile: its tile list and the tile's city.
    virtual void AddTile(CGridTile* tile) = 0;
    virtual int GetTileCount() const = 0;
    // The owner of one tile record; null when it has none.
    virtual CPlayer* GetTileOwner(int index) const = 0;
    // The "quest_target" marker.
    virtual void ShowMissionTarget(bool shown) = 0;

protected:
    ~IWorldCity() = default;
};

} // namespace Korvath::Game
