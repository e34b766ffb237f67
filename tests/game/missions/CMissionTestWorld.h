// A small running game for the mission tests: the shipped prototypes, a
// game world with its event manager and the campaign and map-object
// factories, two players, and an 8x8 grass level that may hold cities and
// bridges; stacks are placed as a level would place them.
#pragma once

#include "engine/archive/IArchiveWorld.h"
#include "game/missions/CCampaignFactory.h"
#include "game/missions/CMapObjectFactory.h"
#include "tests/support/game/CGameTestWorld.h"

#include <string>
#include <vector>

namespace Korvath::Game {
class CBridge;
class CCity;
class CGridTile;
class CPlayer;
class CUnitCommander;
} // namespace Korvath::Game

namespace MissionTests {

// A city or bridge of the test level: its name and tiles.
struct SMapObject {
    std::string name;
    std::vector<std::pair<int, int>> tiles; // (column, row)
};

class CMissionTestWorld : public Support::CGameTestWorld, public IArchiveWorld {
public:
    static constexpr int Size = 8;

    explicit CMissionTestWorld(const std::vector<SMapObject>& cities = {}, const std::vector<SMapObject>& bridges = {});
    ~CMissionTestWorld() override;

    Korvath::Game::CCity* City(const std::string& name) const;
    Korvath::Game::CBridge* BridgeOn(int column, int row) const;
    // Ends the turn of whoever is on turn, through the game world.
    void EndTurn();

    // What a save needs of the world: ids, players, tiles.
    int ObjectId(const Korvath::Game::CGameObject& object) const override;
    int CommanderId(const Korvath::Game::CUnitCommander& stack) const override;
    int MemberId(const Korvath::Game::CUnitMember& member) const override;
    int BridgeId(const Korvath::Game::CBridge& bridge) const override;
    int ContainerOwnerId(const Korvath::Game::CContainer& container) const override;
    SSkillPlace SkillPlace(const Korvath::Game::CSpecialSkill& skill) const override;
    int PlayerId(const Korvath::Game::CPlayer& player) const override;
    STilePlace TilePlace(const Korvath::Game::CGridTile& tile) const override;
    Korvath::Game::CUnitCommander* FindCommander(int id) const override;
    Korvath::Game::CUnitMember* FindMember(int id) const override;
    Korvath::Game::CBridge* FindBridge(int id) const override;
    Korvath::Game::CPlayer* FindPlayer(int id) const override;
    Korvath::Game::CGridTile* GetTile(int column, int row) const override;
    Korvath::Game::CContainer* MemberContainer(Korvath::Game::CUnitMember& member) const override;
    Korvath::Game::CSpecialSkill* MemberSkill(Korvath::Game::CUnitMember& member, unsigned index) const override;

private:
    Korvath::Game::CCampaignFactory m_campaigns;
    Korvath::Game::CMapObjectFactory m_objects{nullptr};
};

// Loads the shipped prototype files once per test program.
void LoadShippedPrototypes();

} // namespace MissionTests
