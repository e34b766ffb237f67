// A city for tests before the real cities exist: a game object of type 3
// whose tiles all belong to the city's owner.
#pragma once

#include "game/world/CGameObject.h"
#include "game/world/IWorldCity.h"

#include <string>
#include <vector>

namespace Support {

// Serves as a game object and as the world's view of a city at once, answering from plain members.
// Tiles collect through AddTile, while a single owner pointer speaks for the city and its tiles
// alike. The type, owner and tile pointers are borrowed and not deleted here.
class CStandInCity final : public Korvath::Game::CGameObject, public Korvath::Game::IWorldCity {
public:
    CStandInCity(std::string name, const Korvath::Prototypes::CPrototypeCity* type);

    Korvath::Game::IWorldCity* AsWorldCity() override { return this; }

    // Null, as no CCity stands behind this object; callers have to work through IWorldCity.
    Korvath::Game::CCity* GetCity() override { return nullptr; }
    const std::string& GetName() const override { return m_name; }
    const Korvath::Prototypes::CPrototypeCity* GetCityType() const override { return m_type; }
    Korvath::Game::CPlayer* GetOwner() const override { return m_owner; }
    void SetOwner(Korvath::Game::CPlayer* owner) override { m_owner = owner; }
    void AddTile(Korvath::Game::CGridTile* tile) override { tiles.push_back(tile); }
    int GetTileCount() const override { return static_cast<int>(tiles.size()); }
    // The index is ignored, so SetOwner changes the answer for each tile at once.
    Korvath::Game::CPlayer* GetTileOwner(int) const override { return m_owner; }
    void ShowMissionTarget(bool shown) override { missionTargetShown = shown; }

    std::vector<Korvath::Game::CGridTile*> tiles;
    bool missionTargetShown = false;

private:
    std::string m_name;
    const Korvath::Prototypes::CPrototypeCity* m_type;
    Korvath::Game::CPlayer* m_owner = nullptr;
};

} // namespace Support
