// Loading a save of the demo's first mission into a new world, as the load
// task does: the opponent's kind follows the save, and a damaged file
// builds nothing.
#include "app/SavedGameLoad.h"

#include "game/ai/CPlayerFactory.h"
#include "game/ai/CQSAIPlayer.h"
#include "game/missions/CCampaignFactory.h"
#include "game/missions/CMapObjectFactory.h"
#include "game/missions/save/CSaveGame.h"
#include "game/skills/CSkillFactory.h"
#include "game/skills/CSkillTable.h"
#include "game/units/CSpecialSkill.h"
#include "game/units/CUnitObjectFactory.h"
#include "game/world/CEventManager.h"
#include "game/world/CGameWorld.h"
#include "game/world/CPlayer.h"
#include "tests/support/CTempFolder.h"
#include "tests/support/game/CHeadlessGame.h"

#include <gtest/gtest.h>

namespace {

using Korvath::App::LoadSavedGame;
using Korvath::App::SSavedGame;
using namespace Korvath::Game;

// The game's factory, noting the mission it was asked for.
class CNotingFactory final : public IPlayerFactory {
public:
    // Records the mission and then leaves the real factory to build the player, so the test sees
    // both the request and the player that came of it.
    std::unique_ptr<CPlayer> CreatePlayer(int side, int missionId) override
    {
        missions.push_back(missionId);
        return m_players.CreatePlayer(side, missionId);
    }
    std::vector<int> missions;

private:
    CPlayerFactory m_players;
};

class SavedGameLoadTest : public testing::Test {
protected:
    // The prototypes, the skill factory and the skill table are set up here once for both the
    // saving and the loading half of a test.
    void SetUp() override
    {
        ASSERT_TRUE(m_game.PrototypesLoaded());
        CSkillFactory::Install();
        ASSERT_TRUE(CSkillTable::CreateInstance().Load());
    }
    void TearDown() override
    {
        // The world goes before the loaded players, since it still points to them, for one as its
        // viewing player. The reset id counter lets the next test's players start from the first
        // id again.
        CGameWorld::DestroyInstance();
        CEventManager::DestroyInstance();
        m_loaded = SSavedGame();
        CPlayer::ResetIdCounter();
        CSpecialSkill::SetFactory(nullptr);
        CSkillTable::DestroyInstance();
    }

    // A save of mission 1 at the camera (1, 2, 3).
    std::string SaveMissionOne()
    {
        Support::SHeadlessGameSetup setup;
        // The plain factory builds the players of the saved game, so a CNotingFactory in a test
        // records just the requests made while loading.
        setup.players = &m_factory;
        setup.services.campaigns = &m_campaigns;
        setup.services.levelObjects = &m_objects;
        // EXPECT and not ASSERT, because gtest's fatal checks need a function that returns
        // nothing.
        EXPECT_TRUE(m_game.StartMission(1, setup)) << m_game.GetError();
        const float camera[3] = {1.0f, 2.0f, 3.0f};
        const std::string path = m_folder / "autosave-01-01-2025-10-00-00.sav";
        EXPECT_TRUE(CSaveGame::Save(m_game.World(), path.c_str(), camera));
        // The saved game is closed before the path is handed out, so the load starts without the
        // world it was saved from.
        m_game.LeaveGame();
        return path;
    }

    bool Load(const std::string& path, IPlayerFactory& players)
    {
        // Made just when there is none, so a test may call Load more than once; TearDown destroys
        // it.
        if (CEventManager::GetInstance() == nullptr) {
            CEventManager::CreateInstance();
        }
        SWorldServices services;
        services.campaigns = &m_campaigns;
        // Reduces the result to whether a load succeeded. The players, mission number and camera
        // arrive in m_loaded, the reason for a failure in m_error.
        return LoadSavedGame(services, players, path, m_loaded, m_error) != nullptr;
    }

    Support::CHeadlessGame m_game;
    Support::CTempFolder m_folder;
    CCampaignFactory m_campaigns;
    CUnitObjectFactory m_units;
    CMapObjectFactory m_objects{&m_units};
    CPlayerFactory m_factory;
    SSavedGame m_loaded;
    std::string m_error;
};

TEST_F(SavedGameLoadTest, F8_OpponentFollowsTheSavedMissionNotTheLastPlayed)
{
    const std::string path = SaveMissionOne();
    // Whatever ran last (a tutorial's 1002), the save's mission decides.
    CNotingFactory players;
    ASSERT_TRUE(Load(path, players)) << m_error;

    // Two requests, one for each side, and both carry the mission number read from the save.
    EXPECT_EQ((std::vector<int>{1, 1}), players.missions);
    EXPECT_EQ(1, m_loaded.missionNumber);
    // The type of the opponent shows that the choice for mission 1 was really made, not just that
    // some player exists.
    EXPECT_NE(nullptr, dynamic_cast<CQSAIPlayer*>(m_loaded.opponent.get()));
    EXPECT_EQ(0, m_loaded.human->GetId());
    EXPECT_EQ(1, m_loaded.opponent->GetId());
    // The world looks through the same object that m_loaded owns, so m_loaded must outlive it.
    EXPECT_EQ(m_loaded.human.get(), CGameWorld::GetInstance()->GetViewingPlayer());
    // The middle value of the saved camera (1, 2, 3).
    EXPECT_FLOAT_EQ(2.0f, m_loaded.camera[1]);
    EXPECT_NE(nullptr, CGameWorld::GetInstance()->GetLevel());
}

TEST_F(SavedGameLoadTest, DamagedSaveBuildsNothing)
{
    // 64 equal bytes that form no save, so the load has to stop while reading the file.
    m_folder.WriteFile("broken.sav", std::string(64, 'x'));
    CNotingFactory players;
    EXPECT_FALSE(Load(m_folder / "broken.sav", players));
    EXPECT_NE(std::string::npos, m_error.find("damaged"));
    // The damage is found before a player is asked for, and no world is left behind.
    EXPECT_TRUE(players.missions.empty());
    EXPECT_EQ(nullptr, CGameWorld::GetInstance());

    // A path that leads to a folder is refused as well instead of being read as a file.
    EXPECT_FALSE(Load(m_folder.Path(), players));
}

} // namespace
