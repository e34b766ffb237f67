/*
 * Drives a whole game from a test by acting as both its clock and its event listener. Each start
 * method goes through Start, which tears down the previous game and builds a new world, then loads
 * a level, and Finish either keeps the load error or begins the first turn. Events come back
 * through OnGameEvent, which fills the trace and counts the rounds that PlayRounds waits for.
 */
#include "tests/support/game/CHeadlessGame.h"

#include "engine/os/Random.h"
#include "game/prototypes/CPrototypeDatabase.h"
#include "game/world/CEventManager.h"
#include "game/world/CGameObject.h"
#include "game/world/CGameWorld.h"
#include "game/world/CPlayer.h"
#include "game/world/services/IPlayerFactory.h"
#include "game/world/services/IWorldUi.h"

namespace Support {

using Korvath::Game::CEventManager;
using Korvath::Game::CGameObject;
using Korvath::Game::CGameWorld;
using Korvath::Game::CPlayer;
using Korvath::Prototypes::CPrototypeDatabase;

CHeadlessGame::CHeadlessGame()
    : m_previousFolder(std::filesystem::current_path())
{
    // Level files are opened relative to the installation, as in the game.
    std::filesystem::current_path(KV_GAME_DIR);
    Os::SetTickSource(this);
    m_prototypesLoaded = CPrototypeDatabase::CreateInstance().Load("data/prototypes/");
}

CHeadlessGame::~CHeadlessGame()
{
    // The game goes first because its units are built on prototypes, which the next line destroys.
    LeaveGame();
    CPrototypeDatabase::DestroyInstance();
    Os::SetTickSource(nullptr);
    std::filesystem::current_path(m_previousFolder);
}

bool CHeadlessGame::StartLevelFile(const std::string& path, const SHeadlessGameSetup& setup)
{
    // When the prototypes did not load, Start returns false and the level is never opened.
    return Start(setup) && Finish(World().LoadLevelFile(path.c_str()));
}

bool CHeadlessGame::StartMission(int mission, const SHeadlessGameSetup& setup)
{
    return Start(setup) && Finish(World().LoadLevel(mission));
}

bool CHeadlessGame::Start(const SHeadlessGameSetup& setup)
{
    LeaveGame();
    CGameObject::ResetIdCounter();
    Os::SRand(setup.seed);
    m_now.store(setup.startTick);
    m_rounds = 0;
    m_trace.clear();
    // Listening begins before the world exists, so events sent during loading and the first turn
    // can reach the trace.
    CEventManager::CreateInstance().AddListener(this);
    Korvath::Game::SWorldServices services = setup.services;
    if (services.levelObjects == nullptr) {
        // A fresh factory drops whatever the last game left in the old one. Only the local copy of
        // the services is changed, so the caller's setup can be reused.
        m_objects = CStandInObjectFactory();
        services.levelObjects = &m_objects;
    }
    CGameWorld& world = CGameWorld::CreateInstance(services);
    for (const int side : {0, 1}) {
        m_players.push_back(setup.players != nullptr ? setup.players->CreatePlayer(side, setup.missionId)
                                                     : std::make_unique<CPlayer>(side));
        world.AddPlayer(m_players.back().get());
    }
    world.SetViewingPlayer(m_players.front().get());
    return m_prototypesLoaded;
}

bool CHeadlessGame::Finish(bool loaded)
{
    if (!loaded) {
        m_error = World().GetLoadError();
        return false;
    }
    World().StartFirstTurn();
    return true;
}

void CHeadlessGame::EndTurn()
{
    // The button's handler, as the front end runs it for the human.
    World().EndTurn();
}

bool CHeadlessGame::PlayRounds(int rounds)
{
    // The target is relative to the rounds already counted: at round 2, asking for 3 plays until
    // 5. The mission end is checked before each command, so a mission that ends on the very
    // command that reaches the target still gives true.
    const int target = m_rounds + rounds;
    while (m_rounds < target) {
        if (World().GetUi().IsMissionEndShown()) {
            return false;
        }
        EndTurn();
    }
    return true;
}

void CHeadlessGame::Frame(int elapsedMs, bool showMissionTargets)
{
    // The clock moves before the update, so code that reads the tick during this frame sees the
    // new time.
    m_now.fetch_add(static_cast<uint32_t>(elapsedMs));
    World().Update(elapsedMs, showMissionTargets);
}

void CHeadlessGame::LeaveGame()
{
    CGameWorld::DestroyInstance();
    CEventManager::DestroyInstance();
    // Players go only after the world that holds raw pointers to them.
    m_players.clear();
    CPlayer::ResetIdCounter();
}

CGameWorld& CHeadlessGame::World() const
{
    return *CGameWorld::GetInstance();
}

// Entries are the type id, and for turn events a colon and the player's id: type 7 without a
// player would read "7", with player 1 "7:1".
bool CHeadlessGame::OnGameEvent(Korvath::Game::SGameEvent* event)
{
    std::string entry = std::to_string(event->type);
    if (event->type == Korvath::Game::STurnBeginEvent::TypeId) {
        entry += ":" + std::to_string(static_cast<Korvath::Game::STurnBeginEvent*>(event)->player->GetId());
    } else if (event->type == Korvath::Game::STurnEndEvent::TypeId) {
        entry += ":" + std::to_string(static_cast<Korvath::Game::STurnEndEvent*>(event)->player->GetId());
    } else if (event->type == Korvath::Game::SNewRoundEvent::TypeId) {
        ++m_rounds;
    }
    m_trace.push_back(std::move(entry));
    return true;
}

} // namespace Support
