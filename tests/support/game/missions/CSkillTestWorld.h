// A small running game for the skill tests: the unit test world on an 8x8
// plain map with the test skill definitions, the skill factory, and real
// bridges behind the skill services.
#pragma once

#include "game/missions/CBridgeSkillServices.h"
#include "game/missions/save/CSaveArchiveWorld.h"
#include "game/skills/ISkillServices.h"
#include "tests/support/game/CUnitTestWorld.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Korvath::Game {
class CBridge;
class CPlayer;
class CSpecialSkillBase;
class CUnitCommander;
} // namespace Korvath::Game

namespace Support {

// The game's bridge services, counting the effects attached and detached,
// and unit effects as handles.
class CSkillTestServices final : public Korvath::Game::ISkillServices {
public:
    CSkillTestServices();
    ~CSkillTestServices() override;

    std::uint64_t AttachUnitEffect(Korvath::Game::CUnitCommander& stack, const std::string& effect) override;
    void DetachUnitEffect(Korvath::Game::CUnitCommander& stack, std::uint64_t handle) override;
    int GetBridgeState(const Korvath::Game::CBridge* bridge) override;
    int GetBridgeRounds(const Korvath::Game::CBridge& bridge, bool destroy) override;
    void SetBridgeState(Korvath::Game::CBridge& bridge, int state) override;
    int AttachBridgeEffect(Korvath::Game::CBridge& bridge, const std::string& effect) override;
    void DetachBridgeEffect(Korvath::Game::CBridge& bridge, int handle) override;

    std::vector<std::uint64_t> unitEffects; // attached, not yet detached
    int bridgeEffectsAttached = 0;
    int bridgeEffectsDetached = 0;

private:
    std::uint64_t m_nextHandle = 1;
    Korvath::Game::CBridgeSkillServices m_bridges{nullptr};
};

// The floating texts of the stack's view, in order.
std::vector<std::string> TextsOf(const Korvath::Game::CUnitCommander& stack);

class CSkillTestWorld : public CUnitTestWorld {
public:
    // The skill definitions: the given XML, else the test set's own.
    explicit CSkillTestWorld(const char* skillsXml = nullptr);
    ~CSkillTestWorld();

    // An intact bridge of the test bridge type on the tile.
    Korvath::Game::CBridge* AddBridge(int column, int row);

    // The events of a turn begin and a turn end of the player.
    void BeginTurn(Korvath::Game::CPlayer* player);
    void EndTurn(Korvath::Game::CPlayer* player);

    // The game's own view of the world for a save: ids, players, tiles.
    IArchiveWorld& Names() { return m_names; }

    CSkillTestServices skillServices;

private:
    Korvath::Game::CSaveArchiveWorld m_names;
};

// The stack's first member's skill of that name, as its class.
Korvath::Game::CSpecialSkillBase* SkillOf(const Korvath::Game::CUnitCommander& stack, const std::string& name,
                                          std::size_t member = 0);
template <class T>
T* SkillAs(const Korvath::Game::CUnitCommander& stack, const std::string& name, std::size_t member = 0)
{
    return dynamic_cast<T*>(SkillOf(stack, name, member));
}

} // namespace Support
