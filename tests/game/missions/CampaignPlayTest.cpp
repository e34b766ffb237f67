// The demo campaign played through the game world: each mission loads its
// level with real cities, bridges and stacks, pays the start credits and
// ends in a win by its goals or a loss by its round limit.
#include "engine/rendering/math/CVector3.h"
#include "game/missions/CCampaign.h"
#include "game/missions/CCampaignFactory.h"
#include "game/missions/CCity.h"
#include "game/missions/CMapObjectFactory.h"
#include "game/missions/goals/CMissionGoalOnTile.h"
#include "game/units/CUnitCommander.h"
#include "game/units/CUnitMember.h"
#include "game/units/IUnitView.h"
#include "game/world/CGameWorld.h"
#include "game/world/CPlayer.h"
#include "tests/support/game/TestPrototypes.h"
#include "tests/support/game/CGameTestWorld.h"
#include "tests/support/game/CMissionEndUi.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace MissionTests {
namespace {

using namespace Korvath::Game;

// Stacks as a level places them: members merged into one stack, without
// the cargo (no goal of the campaign looks into a hold).
class CStackPlacer final : public ILevelObjectFactory {
public:
    void CreateBridge(CLevel&, CGridTile&, const Korvath::Prototypes::CPrototypeBridge&, int) override {}
    IWorldCity* CreateCity(CLevel&, const std::string&, const Korvath::Prototypes::CPrototypeCity*) override
    {
        return nullptr;
    }
    bool CreateUnits(CLevel& level, const SUnitPlacement& placement) override
    {
        auto* first = new CUnitMember(placement.unit, placement.owner);
        CUnitCommander* stack = first->GetStack();
        for (int i = 1; i < placement.stackSize; ++i) {
            (new CUnitMember(placement.unit, placement.owner))->GetStack()->MergeInto(stack);
        }
        stack->SetPosition(CVector3{placement.x, placement.y, placement.z});
        stack->GetView()->SetDirection(placement.facing);
        return stack->PlaceOnMap(&level, false);
    }
};

// A campaign mission in the installation folder, which the world reads its
// files from.
class CampaignPlay : public ::testing::Test {
protected:
    void SetUp() override
    {
        Support::LoadShippedPrototypes();
        m_previousFolder = std::filesystem::current_path();
        std::filesystem::current_path(KV_GAME_DIR);
        SWorldServices services;
        services.ui = &ui;
        services.campaigns = &m_campaigns;
        services.levelObjects = &m_objects;
        m_world.Start(services);
    }

    void TearDown() override
    {
        m_world.Leave();
        std::filesystem::current_path(m_previousFolder);
    }

    bool Start(int mission)
    {
        CGameWorld& world = *CGameWorld::GetInstance();
        const bool loaded = world.LoadLevel(mission);
        EXPECT_TRUE(loaded) << world.GetLoadError();
        EXPECT_NE(world.GetCampaign(), nullptr) << "no campaign file in " << KV_GAME_DIR;
        if (loaded && world.GetCampaign() != nullptr) {
            world.StartFirstTurn();
            return true;
        }
        return false;
    }

    CCampaign& Campaign() const { return *static_cast<CCampaign*>(CGameWorld::GetInstance()->GetCampaign()); }

    // End-turn commands until the mission ends; the new rounds counted.
    int PlayToTheEnd(int maxRounds)
    {
        CGameWorld& world = *CGameWorld::GetInstance();
        int rounds = 0;
        for (int turn = 0; turn < 2 * maxRounds && !ui.shown; ++turn) {
            world.EndTurn();
            rounds += world.GetTurnIndex() == 0 && !ui.shown ? 1 : 0;
        }
        return rounds;
    }

    CPlayer& Human() const { return *m_world.human(); }
    CPlayer& Enemy() const { return *m_world.enemy(); }

    Support::CMissionEndUi ui;

private:
    std::filesystem::path m_previousFolder;
    CCampaignFactory m_campaigns;
    CStackPlacer m_stacks;
    CMapObjectFactory m_objects{&m_stacks};
    Support::CGameTestWorld m_world;
};

TEST_F(CampaignPlay, EveryMissionLoadsAndIsLostAfterItsRoundLimit)
{
    for (int number = 1; number <= 3; ++number) {
        SCOPED_TRACE(number);
        if (!Start(number)) {
            continue;
        }
        const CMission& mission = *Campaign().GetCurrent();
        EXPECT_EQ(Campaign().GetCurrentMissionNumber(), number);
        EXPECT_EQ(Human().GetCredits(), mission.GetStartCredits(0));
        EXPECT_EQ(Enemy().GetCredits(), mission.GetStartCredits(1) / 10);
        EXPECT_TRUE(CGameWorld::GetInstance()->HasMusic());
        // Every on-tile goal found its stack.
        for (const CMissionGoal* goal : mission.GetGoals(&Human())) {
            if (const auto* onTile = dynamic_cast<const CMissionGoalOnTile*>(goal)) {
                EXPECT_FALSE(onTile->GetTargetMembers().empty());
            }
            EXPECT_FALSE(goal->IsPrimary() && goal->IsAchieved()) << goal->GetDescription();
        }
        // Nobody fights here: the limit of N rounds ends the mission at the
        // human's end of turn once round N + 2 began.
        const int rounds = PlayToTheEnd(mission.GetMaxRounds() + 5);
        EXPECT_TRUE(ui.shown);
        EXPECT_FALSE(ui.won);
        EXPECT_FALSE(ui.defeated);
        EXPECT_EQ(rounds, mission.GetMaxRounds() + 1);
        EXPECT_EQ(mission.GetRounds(), mission.GetMaxRounds() + 1);
        ui = Support::CMissionEndUi();
    }
}

TEST_F(CampaignPlay, FirstMissionIsWonByTakingBrennsdorfAndPaysItsGoals)
{
    ASSERT_TRUE(Start(1));
    CGameWorld& world = *CGameWorld::GetInstance();
    CCity* brennsdorf = world.FindCity("ID_CITY_Brennsdorf");
    ASSERT_NE(brennsdorf, nullptr);
    world.EndTurn();
    world.EndTurn();
    ASSERT_FALSE(ui.shown);
    brennsdorf->SetOwner(&Human());
    world.EndTurn();
    EXPECT_TRUE(ui.shown);
    EXPECT_TRUE(ui.won);
    // A won mission ends the turn before its goals are paid.
    EXPECT_EQ(Campaign().GetCurrent()->CollectNewlyAchievedGoalCredits(&Human()), std::vector<int>{300});
}

} // namespace
} // namespace MissionTests
