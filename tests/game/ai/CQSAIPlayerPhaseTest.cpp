// The opponent's phase machine on a level of stand-in objects: one phase
// per frame, the end-turn command once, the evaluation on a worker that
// phase 0 waits for without blocking and Shutdown waits for to the end.
#include "tests/support/game/CHeadlessGame.h"

#include "engine/core/CTask.h"
#include "engine/core/CTaskScheduler.h"
#include "engine/os/CEvent.h"
#include "engine/os/Ticks.h"
#include "game/ai/CPlayerFactory.h"
#include "game/ai/CQSAIPlayer.h"
#include "game/world/CGameWorld.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

using Korvath::Game::CQSAIPlayer;

// Holds the only worker until released, so the evaluation queues behind it.
class CLatchTask final : public Threads::CTask {
public:
    // Blocks the worker thread with no time limit, so a test that posts the latch must call
    // Release before it destroys the scheduler.
    void Execute() override { m_release.Wait(Os::CEvent::Infinite); }
    void Release() { m_release.Set(); }

private:
    Os::CEvent m_release{true, false};
};

class CQSAIPlayerPhaseTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_game.PrototypesLoaded());
        Support::SHeadlessGameSetup setup;
        // The setup keeps a pointer to the factory. Because m_players is declared before m_game,
        // it is destroyed after it and outlives the game.
        setup.players = &m_players;
        ASSERT_TRUE(m_game.StartMission(1, setup)) << m_game.GetError();
        // The game hands out its opponent as a more general player, so the cast proves that the
        // factory made the expected class. The pointer is borrowed from m_game.
        m_opponent = dynamic_cast<CQSAIPlayer*>(&m_game.Opponent());
        ASSERT_NE(m_opponent, nullptr);
    }

    Korvath::Game::CPlayerFactory m_players;
    Support::CHeadlessGame m_game;
    CQSAIPlayer* m_opponent = nullptr;
};

TEST_F(CQSAIPlayerPhaseTest, ATurnWithoutStacksTakesOnePhasePerFrameAndEndsOnce)
{
    EXPECT_EQ(m_opponent->GetPhase(), CQSAIPlayer::Idle);
    m_game.EndTurn();
    ASSERT_TRUE(m_opponent->IsActive());
    EXPECT_EQ(m_opponent->GetPhase(), CQSAIPlayer::Evaluating);
    std::vector<int> phases;
    for (int frame = 0; frame < 40 && m_opponent->IsActive(); ++frame) {
        m_game.Frame(16);
        // The phase is noted after the frame, so the list starts at 1 although the turn starts at
        // 0. Phase 13 is reached in the 13th frame and the opponent is still active. The 14th
        // frame adds the second 13 and ends the loop, well before the limit of 40.
        phases.push_back(m_opponent->GetPhase());
    }
    // Without workers the evaluation runs inline in the first frame.
    const std::vector<int> expected = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 13};
    EXPECT_EQ(phases, expected);
    EXPECT_TRUE(m_game.Human().IsActive());
    // A repeated end-turn command would show up in these extra frames, by ending the turn the
    // human has just received.
    for (int frame = 0; frame < 5; ++frame) {
        m_game.Frame(16);
    }
    EXPECT_EQ(m_opponent->GetCounters().endTurnsSent, 1);
    EXPECT_TRUE(m_game.Human().IsActive()) << "the human's turn is not ended by a second command";
}

TEST_F(CQSAIPlayerPhaseTest, ALoadedGameOnTheOpponentsTurnReplaysItFromTheEvaluation)
{
    m_game.EndTurn();
    for (int frame = 0; frame < 5; ++frame) {
        m_game.Frame(16);
    }
    // Five frames lead from phase 0 to phase 5, far enough into the turn for the restart to be
    // visible.
    ASSERT_EQ(m_opponent->GetPhase(), CQSAIPlayer::MergingStacks + 1);
    m_opponent->OnGameStart();
    EXPECT_EQ(m_opponent->GetPhase(), CQSAIPlayer::Evaluating);
    EXPECT_EQ(m_opponent->GetNextActionTime(), 0u);
}

TEST_F(CQSAIPlayerPhaseTest, PhaseZeroWaitsForTheWorkerWithoutBlockingAndShutdownWaitsToTheEnd)
{
    Threads::CTaskScheduler::Create(1);
    auto* latch = new CLatchTask;
    // Posted before the turn ends, so the latch is ahead of the evaluation in the queue of the
    // single worker.
    Threads::CTaskScheduler::GetInstance()->Post(latch, true);
    m_game.EndTurn();
    // Ten frames would otherwise bring the opponent to phase 10. That they return at all shows
    // that the waiting phase does not block the main thread.
    for (int frame = 0; frame < 10; ++frame) {
        m_game.Frame(16);
    }
    EXPECT_EQ(m_opponent->GetPhase(), CQSAIPlayer::Evaluating);
    EXPECT_TRUE(m_opponent->IsEvaluating());

    std::atomic<bool> released{false};
    // Shutdown blocks the main thread, so another thread has to open the latch. The flag is set
    // before Release: the evaluation cannot end until the latch opens, so a Shutdown that truly
    // waited must find it true.
    std::thread releaser([&] {
        Os::Sleep(50);
        released = true;
        latch->Release();
    });
    m_opponent->Shutdown();
    EXPECT_TRUE(released.load()) << "Shutdown returned before the evaluation ended";
    EXPECT_FALSE(m_opponent->IsEvaluating());
    // The thread uses released and latch by reference, so it must end before they go out of scope.
    releaser.join();
    Threads::CTaskScheduler::Destroy();
}

TEST_F(CQSAIPlayerPhaseTest, TheEvaluationOnAWorkerLetsTheTurnGoOn)
{
    Threads::CTaskScheduler::Create(1);
    auto* latch = new CLatchTask;
    Threads::CTaskScheduler::GetInstance()->Post(latch, true);
    m_game.EndTurn();
    m_game.Frame(16);
    m_game.Frame(16);
    EXPECT_EQ(m_opponent->GetPhase(), CQSAIPlayer::Evaluating);
    latch->Release();
    // The loop stops at the first frame that leaves Evaluating, so the next check sees the phase
    // directly after it. The sleep gives the worker real time, and 2000 rounds bound the wait.
    for (int frame = 0; frame < 2000 && m_opponent->GetPhase() == CQSAIPlayer::Evaluating; ++frame) {
        Os::Sleep(1);
        m_game.Frame(16);
    }
    EXPECT_EQ(m_opponent->GetPhase(), CQSAIPlayer::Preparing);
    Threads::CTaskScheduler::Destroy();
}

} // namespace
