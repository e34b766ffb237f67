/*
 * Runs a campaign game that can be saved, thrown away and loaded into a new world. SetUp creates
 * the shared singletons and the two players, and MakeWorld puts a world on top of them. Loading
 * replaces only the world and the end-of-mission record; players, factories and clock carry over.
 */
#include "tests/game/missions/CSaveGameFixture.h"

#include "engine/os/Random.h"
#include "game/missions/save/CSaveGame.h"
#include "game/skills/CSkillFactory.h"
#include "game/skills/CSkillTable.h"
#include "game/units/CSpecialSkill.h"
#include "game/world/CEventManager.h"
#include "game/world/CGameObject.h"
#include "game/world/CGameWorld.h"
#include "game/world/CPlayer.h"
#include "tests/support/game/TestPrototypes.h"

namespace MissionTests {

using namespace Korvath::Game;

void CSaveGameFixture::SetUp()
{
    Support::LoadShippedPrototypes();
    // A fixed seed and fresh id counters give every test the same start, which byte comparisons of
    // saves depend on.
    Os::SRand(1);
    m_previousFolder = std::filesystem::current_path();
    std::filesystem::current_path(KV_GAME_DIR);
    ASSERT_TRUE(CSkillTable::CreateInstance().Load());
    CSkillFactory::Install();
    CGameObject::ResetIdCounter();
    CPlayer::ResetIdCounter();
    CEventManager::CreateInstance();
    m_human = std::make_unique<CPlayer>(0);
    m_enemy = std::make_unique<CPlayer>(1);
    MakeWorld(true);
}

// The world goes first, while its event manager, factories and players still exist.
void CSaveGameFixture::TearDown()
{
    CGameWorld::DestroyInstance();
    CEventManager::DestroyInstance();
    CSpecialSkill::SetFactory(nullptr);
    CSkillTable::DestroyInstance();
    std::filesystem::current_path(m_previousFolder);
}

// The world gets plain pointers; the fixture keeps ownership of the players, so they survive a
// change of world.
void CSaveGameFixture::MakeWorld(bool levelObjects)
{
    SWorldServices services;
    services.ui = &ui;
    services.campaigns = &m_campaigns;
    services.levelObjects = levelObjects ? &m_objects : nullptr;
    CGameWorld& world = CGameWorld::CreateInstance(services);
    world.AddPlayer(m_human.get());
    world.AddPlayer(m_enemy.get());
    world.SetViewingPlayer(m_human.get());
}

// Fetch the world anew after a load: an earlier reference points to the destroyed one.
CGameWorld& CSaveGameFixture::World() const
{
    return *CGameWorld::GetInstance();
}

void CSaveGameFixture::Start(int mission)
{
    ASSERT_TRUE(World().LoadLevel(mission)) << World().GetLoadError();
    ASSERT_NE(World().GetCampaign(), nullptr);
    World().StartFirstTurn();
}

// Resetting the record keeps a finished game's result from being taken for the loaded one's.
void CSaveGameFixture::NewWorldForLoading()
{
    CGameWorld::DestroyInstance();
    ui = Support::CMissionEndUi();
    MakeWorld(false);
}

bool CSaveGameFixture::Save(const std::string& name)
{
    return CSaveGame::Save(World(), Path(name).c_str(), camera);
}

// The saved camera must come back, checked by its third value, 40. The message is handed out on
// success too.
bool CSaveGameFixture::Load(const std::string& name, std::string* error)
{
    NewWorldForLoading();
    std::string message;
    float position[3] = {};
    const bool loaded = CSaveGame::Load(World(), Path(name).c_str(), position, message);
    if (loaded) {
        EXPECT_EQ(position[2], camera[2]);
    }
    if (error != nullptr) {
        *error = message;
    }
    return loaded;
}

void CSaveGameFixture::Frame(int elapsedMs)
{
    m_clock.Advance(static_cast<uint32_t>(elapsedMs));
    World().Update(elapsedMs, false);
}

// The limit counts single turns, not rounds: with two players, 100 turns are at most 50 rounds.
void CSaveGameFixture::PlayToTheEnd(int maxTurns)
{
    for (int turn = 0; turn < maxTurns && !ui.shown; ++turn) {
        World().EndTurn();
    }
}

} // namespace MissionTests
