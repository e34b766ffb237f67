// A small running game for the mission tests: the shipped prototypes, a
// game world with its event manager and the campaign and map-object
// factories, two players, and an 8x8 grass level that may hold cities and
// bridges; stacks are placed as a level would place them.
#pragma once

#include "game/missions/CCampaignFactory.h"
#include "game/missions/CMapObjectFactory.h"
#include "game/missions/save/CSaveArchiveWorld.h"
#include "tests/support/game/CGameTestWorld.h"

#include <optional>
#include <string>
#include <vector>

namespace Korvath::Game {
class CBridge;
class CCity;
class CPlayer;
class CUnitCommander;
} // namespace Korvath::Game

namespace Support {

// A city or bridge of the test level: its name and tiles.
struct SMapObject {
    std::string name;
    std::vector<std::pair<int, int>> tiles; // (column, row)
};

class CMissionTestWorld : public CGameTestWorld {
public:
    static constexpr int Size = 8;

    explicit CMissionTestWorld(const std::vector<SMapObject>& cities = {}, const std::vector<SMapObject>& bridges = {});
    ~CMissionTestWorld();

    Korvath::Game::CCity* City(const std::string& name) const;
    Korvath::Game::CBridge* BridgeOn(int column, int row) const;
    // Ends the turn of whoever is on turn, through the game world.
    void EndTurn();
    // The game's own view of the world for a save: ids, players, tiles.
    IArchiveWorld& Names() { return *m_names; }

private:
    Korvath::Game::CCampaignFactory m_campaigns;
    Korvath::Game::CMapObjectFactory m_objects{nullptr};
    std::optional<Korvath::Game::CSaveArchiveWorld> m_names; // once the world is started
};

} // namespace Support
