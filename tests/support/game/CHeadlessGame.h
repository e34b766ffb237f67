// A game without a window, for tests: the installation folder as working
// folder, the prototypes, the event manager, the world with silent or
// given services, the two players (human first), a level, and end-turn
// commands; an injected clock and seed. It leaves the game as the front
// end does (world, events and players gone, player ids from 0 again).
#pragma once

#include "engine/os/Ticks.h"
#include "game/world/IListener.h"
#include "game/world/services/SWorldServices.h"
#include "tests/support/game/CStandInObjectFactory.h"

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace Korvath::Game {
class CGameWorld;
class CPlayer;
class IPlayerFactory;
} // namespace Korvath::Game

namespace Support {

struct SHeadlessGameSetup {
    int missionId = 1; // 1000 and above: the tutorial's dummy opponent
    unsigned seed = 1;
    uint32_t startTick = 0;
    // Null entries: silent stand-ins; null level objects: CStandInObjectFactory.
    Korvath::Game::SWorldServices services;
    // Null: both sides are plain players.
    Korvath::Game::IPlayerFactory* players = nullptr;
};

class CHeadlessGame final : public Korvath::Game::IListener, public Os::ITickSource {
public:
    // Enters the installation folder and loads its prototypes.
    CHeadlessGame();
    ~CHeadlessGame() override;
    CHeadlessGame(const CHeadlessGame&) = delete;
    CHeadlessGame& operator=(const CHeadlessGame&) = delete;

    bool PrototypesLoaded() const { return m_prototypesLoaded; }
    // A new game on a level file, or on campaign mission N (through the
    // campaign of the services); the first turn is started. False with
    // GetError() when the level is refused.
    [[nodiscard]] bool StartLevelFile(const std::string& path, const SHeadlessGameSetup& setup = {});
    [[nodiscard]] bool StartMission(int mission, const SHeadlessGameSetup& setup = {});
    const std::string& GetError() const { return m_error; }

    // The end of the turn of whoever is on turn, as the end-turn button.
    void EndTurn();
    // End-turn commands until that many more rounds began; false when the
    // mission ended first.
    bool PlayRounds(int rounds);
    // One frame: the clock moves on, then the world's update.
    void Frame(int elapsedMs, bool showMissionTargets = false);
    // The front end's leaving of a game.
    void LeaveGame();

    Korvath::Game::CGameWorld& World() const;
    Korvath::Game::CPlayer& Human() const { return *m_players.at(0); }
    Korvath::Game::CPlayer& Opponent() const { return *m_players.at(1); }
    CStandInObjectFactory& Objects() { return m_objects; }
    int GetRounds() const { return m_rounds; }
    // Each event seen: its type id, with the player id for 43 and 48.
    const std::vector<std::string>& GetEventTrace() const { return m_trace; }

    bool OnGameEvent(Korvath::Game::SGameEvent* event) override;
    bool AfterGameEvent(Korvath::Game::SGameEvent*) override { return true; }
    uint32_t Now() const override { return m_now.load(); }

private:
    bool Start(const SHeadlessGameSetup& setup);
    bool Finish(bool loaded);

    std::filesystem::path m_previousFolder;
    bool m_prototypesLoaded = false;
    std::atomic<uint32_t> m_now{0};
    CStandInObjectFactory m_objects;
    std::vector<std::unique_ptr<Korvath::Game::CPlayer>> m_players;
    std::vector<std::string> m_trace;
    int m_rounds = 0;
    std::string m_error;
};

} // namespace Support
