// Feeds arbitrary bytes to the save-game loader in the installation folder:
// it must refuse them cleanly, or build a game that can be saved again and
// played on. With KV_FUZZ_SEED_OUT set, it writes a save of the first
// campaign mission there instead (a seed for the corpus) and exits.
#include "game/missions/CCampaignFactory.h"
#include "game/missions/CMapObjectFactory.h"
#include "game/missions/save/CSaveGame.h"
#include "game/prototypes/CPrototypeDatabase.h"
#include "game/skills/CSkillFactory.h"
#include "game/skills/CSkillTable.h"
#include "game/units/CUnitObjectFactory.h"
#include "game/world/CEventManager.h"
#include "game/world/CGameObject.h"
#include "game/world/CGameWorld.h"
#include "game/world/CPlayer.h"
#include "tests/fuzz/CFuzzFolder.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using namespace Korvath::Game;

CPlayer* g_human = nullptr;
CPlayer* g_enemy = nullptr;
CCampaignFactory g_campaigns;
CUnitObjectFactory g_units;
CMapObjectFactory g_objects(&g_units);
Fuzz::CFuzzFolder g_folder;
std::string g_path; // where a loaded game is saved again

CGameWorld& MakeWorld(ILevelObjectFactory* objects)
{
    SWorldServices services;
    services.campaigns = &g_campaigns;
    services.levelObjects = objects;
    CGameWorld& world = CGameWorld::CreateInstance(services);
    world.AddPlayer(g_human);
    world.AddPlayer(g_enemy);
    world.SetViewingPlayer(g_human);
    return world;
}

void WriteSeed(const char* path)
{
    CGameWorld& world = MakeWorld(&g_objects);
    const float camera[3] = {0.0f, 0.0f, 30.0f};
    const bool saved = world.LoadLevel(1) && (world.StartFirstTurn(), world.EndTurn(), world.EndTurn(), true) &&
                       CSaveGame::Save(world, path, camera);
    CGameWorld::DestroyInstance();
    std::fprintf(stderr, saved ? "seed written to %s\n" : "no seed written to %s\n", path);
    std::exit(saved ? 0 : 1);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    std::filesystem::current_path(KV_GAME_DIR);
    if (!Korvath::Prototypes::CPrototypeDatabase::CreateInstance().Load("data/prototypes/") ||
        !CSkillTable::CreateInstance().Load()) {
        std::fprintf(stderr, "the installation in %s cannot be read\n", KV_GAME_DIR);
        std::abort();
    }
    CSkillFactory::Install();
    CEventManager::CreateInstance();
    CPlayer::ResetIdCounter();
    g_human = new CPlayer(0); // for the whole run
    g_enemy = new CPlayer(1);
    g_path = g_folder.PathOf("again.sav");
    if (const char* seed = std::getenv("KV_FUZZ_SEED_OUT")) {
        WriteSeed(seed);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Loaded from memory: parallel jobs share no input file.
    const std::vector<uint8_t> bytes(data, data + size);
    CGameWorld& world = MakeWorld(nullptr);
    float camera[3] = {};
    std::string error;
    if (CSaveGame::Load(world, bytes, camera, error)) {
        // What loaded must save and play on.
        static_cast<void>(CSaveGame::Save(world, g_path.c_str(), camera));
        world.EndTurn();
        world.EndTurn();
    }
    CGameWorld::DestroyInstance();
    CGameObject::ResetIdCounter();
    return 0;
}
