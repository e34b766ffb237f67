// A small running game for the skill tests: the test prototypes and skill
// definitions, the skill factory, a game world with its event manager, two
// players, an 8x8 level of plain tiles, unit views that record their texts,
// recorded voices, real bridges behind the skill services, a fixed clock
// and a fixed seed.
#pragma once

#include "game/missions/CBridgeSkillServices.h"
#include "game/skills/ISkillServices.h"
#include "game/units/IUnitServices.h"
#include "tests/support/CFixedClock.h"
#include "tests/support/game/CGameTestWorld.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Korvath::Game {
class CBridge;
class CPlayer;
class CSpecialSkillBase;
class CUnitCommander;
} // namespace Korvath::Game

namespace SkillTests {

// Unit services whose views keep the floating texts and that record the
// voices asked for; the game's bridge services, counting the effects
// attached and detached, and unit effects as handles.
class CSkillTestServices final : public Korvath::Game::IUnitServices, public Korvath::Game::ISkillServices {
public:
    CSkillTestServices();
    ~CSkillTestServices() override;

    std::unique_ptr<Korvath::Game::IUnitView> CreateView(Korvath::Game::CUnitCommander& stack) override;
    void PlaySound(AudioHelper::CAudioNode& node, const std::string& path, bool loop) override;
    std::string GetVoiceSample(int party, const std::string& unitType, const std::string& voice) override;

    std::uint64_t AttachUnitEffect(Korvath::Game::CUnitCommander& stack, const std::string& effect) override;
    void DetachUnitEffect(Korvath::Game::CUnitCommander& stack, std::uint64_t handle) override;
    int GetBridgeState(const Korvath::Game::CBridge* bridge) override;
    int GetBridgeRounds(const Korvath::Game::CBridge& bridge, bool destroy) override;
    void SetBridgeState(Korvath::Game::CBridge& bridge, int state) override;
    int AttachBridgeEffect(Korvath::Game::CBridge& bridge, const std::string& effect) override;
    void DetachBridgeEffect(Korvath::Game::CBridge& bridge, int handle) override;

    std::vector<std::string> voices;        // every voice played, in order
    std::vector<std::uint64_t> unitEffects; // attached, not yet detached
    int bridgeEffectsAttached = 0;
    int bridgeEffectsDetached = 0;

private:
    std::uint64_t m_nextHandle = 1;
    Korvath::Game::CBridgeSkillServices m_bridges{nullptr};
};

// The floating texts of the stack's view, in order.
const std::vector<std::string>& TextsOf(const Korvath::Game::CUnitCommander& stack);

class CSkillTestWorld : public Support::CGameTestWorld {
public:
    // The skill definitions: the given XML, else the fixture's own.
    explicit CSkillTestWorld(const char* skillsXml = nullptr);
    ~CSkillTestWorld();

    static const char* DefaultSkills();

    // An intact bridge of the test bridge type on the tile.
    Korvath::Game::CBridge* AddBridge(int column, int row);

    // The events of a turn begin and a turn end of the player.
    void BeginTurn(Korvath::Game::CPlayer* player);
    void EndTurn(Korvath::Game::CPlayer* player);

    Support::CFixedClock clock{1000};
    CSkillTestServices services;
};

// The stack's first member's skill of that name, as its class.
Korvath::Game::CSpecialSkillBase* SkillOf(const Korvath::Game::CUnitCommander& stack, const std::string& name,
                                          std::size_t member = 0);
template <class T>
T* SkillAs(const Korvath::Game::CUnitCommander& stack, const std::string& name, std::size_t member = 0)
{
    return dynamic_cast<T*>(SkillOf(stack, name, member));
}

} // namespace SkillTests
