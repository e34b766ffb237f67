/*
 * Loads a save in two passes over the same bytes. The first checks them in a short-lived world and
 * yields the mission number; the second makes the lasting world, has the factory create both
 * players for that mission and loads the save into it. The first world must be gone before the
 * second is created, because both are the one game world instance.
 */
#include "app/SavedGameLoad.h"

#include "game/ai/CQSAIPlayer.h"
#include "game/missions/save/CSaveGame.h"
#include "game/missions/save/CSaveGameCheck.h"
#include "game/world/CGameWorld.h"
#include "game/world/CPlayer.h"
#include "game/world/level/CLevel.h"
#include "game/world/services/IPlayerFactory.h"
#include "game/world/services/SWorldServices.h"

#include <cstdint>
#include <vector>

namespace Korvath::App {

using namespace Korvath::Game;

namespace {

// The mission a save is in, read by a check on a first world with plain
// players: the real players cannot be made before their mission is known.
int SavedMission(const SWorldServices& services, const std::vector<uint8_t>& bytes, std::string& error)
{
    // Stays -1 when the check fails, which the caller takes as failure.
    int mission = -1;
    {
        // Declared ahead of the world so that both players are still alive when DestroyInstance
        // runs at the end of this block.
        CPlayer human(0);
        CPlayer opponent(1);
        CGameWorld& probe = CGameWorld::CreateInstance(services);
        probe.AddPlayer(&human);
        probe.AddPlayer(&opponent);
        probe.SetViewingPlayer(&human);
        CSaveGameCheck check(probe);
        if (check.Check(bytes)) {
            mission = check.GetMissionNumber();
        } else {
            error = "damaged save game (" + check.GetError() + ")";
        }
        CGameWorld::DestroyInstance();
    }
    // The real players take the ids 0 and 1 again.
    CPlayer::ResetIdCounter();
    return mission;
}

} // namespace

CGameWorld* LoadSavedGame(const SWorldServices& services, IPlayerFactory& players, const std::string& path,
                          SSavedGame& game, std::string& error)
{
    std::vector<uint8_t> bytes;
    if (!CSaveGame::ReadFile(path.c_str(), bytes, error)) {
        return nullptr;
    }
    const int mission = SavedMission(services, bytes, error);
    if (mission < 0) {
        return nullptr;
    }
    CGameWorld& world = CGameWorld::CreateInstance(services);
    game.human = players.CreatePlayer(0, mission);
    game.opponent = players.CreatePlayer(1, mission);
    // Only this kind of opponent is told who the human is; other kinds skip the step.
    if (auto* computer = dynamic_cast<CQSAIPlayer*>(game.opponent.get())) {
        computer->SetHumanPlayer(game.human.get());
    }
    world.AddPlayer(game.human.get());
    world.AddPlayer(game.opponent.get());
    world.SetViewingPlayer(game.human.get());
    if (!CSaveGame::Load(world, bytes, game.camera, error)) {
        // The world goes first and the players after it, because resetting game deletes the
        // players the world still refers to.
        CGameWorld::DestroyInstance();
        game = SSavedGame();
        return nullptr;
    }
    // The level is there only after the load, so its viewing player is set here and not with the
    // world's.
    if (CLevel* level = world.GetLevel()) {
        level->SetViewingPlayer(game.human.get());
    }
    game.missionNumber = mission;
    return &world;
}

} // namespace Korvath::App
