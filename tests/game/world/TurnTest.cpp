// The turn sequence: hook order with and without a round wrap, victory and
// defeat, goal and city income, objects removed during the hooks, and a
// level without campaign or music.
#include "game/world/CEventManager.h"
#include "game/world/CGameWorld.h"
#include "game/world/IListener.h"
#include "tests/game/world/CWorldFixture.h"
#include "tests/support/CSandboxFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <ostream>

namespace {

using Korvath::Game::CEventManager;
using Korvath::Game::CGameObject;
using Korvath::Game::CGameWorld;
using WorldTest::CTracingObject;
using WorldTest::Trace;

// Puts the new-round event into the trace.
class CRoundListener final : public Korvath::Game::IListener {
public:
    // Keeps a reference, so the trace given here has to outlive the listener.
    explicit CRoundListener(Trace& trace)
        : m_trace(trace)
    {}
    bool OnGameEvent(Korvath::Game::SGameEvent* event) override
    {
        // Other event types leave no entry, so a trace compared in full shows the new round and no
        // stray game events.
        if (event->type == Korvath::Game::SNewRoundEvent::TypeId) {
            m_trace.push_back("event.newround");
        }
        return true;
    }
    bool AfterGameEvent(Korvath::Game::SGameEvent*) override { return true; }

private:
    Trace& m_trace;
};

class TurnTest : public WorldTest::CWorldFixture {
protected:
    // The base fixture is set up first; the listener and the players are added on top of it. With
    // the listener in place before a test starts a turn, no round wrap goes unrecorded.
    void SetUp() override
    {
        CWorldFixture::SetUp();
        CEventManager::GetInstance()->AddListener(&rounds);
        AddPlayers();
    }

    // Campaign mission 7 on the test level: a human tank stack, cities.
    void LoadMission()
    {
        // The level is written under a relative path before LoadLevel(7) asks for it by number. A
        // failed ASSERT here ends this helper, not the test that called it.
        std::filesystem::create_directories("data/levels");
        WriteLevel("data/levels/level_7.lvl");
        ASSERT_TRUE(World().LoadLevel(7));
    }

    int Count(const Trace& log, const std::string& entry) const
    {
        return static_cast<int>(std::count(log.begin(), log.end(), entry));
    }

    // Bound to the fixture's own trace. That is a base class member, so it is built before this
    // listener and destroyed after it.
    CRoundListener rounds{trace};
    Support::CSandboxFolder folder;
};

// Compares whole traces, so an extra, missing or swapped hook fails the test. Ids follow creation
// order: the tank takes 1, which makes the two tracing objects O2 and O3 in the expected entries.
TEST_F(TurnTest, HooksRunInTheirOrderWithoutAndWithARoundWrap)
{
    Stack("tank_usa_mediumtank01", human); // id 1, untraced
    new CTracingObject(trace);             // O2
    new CTracingObject(trace);             // O3
    World().StartFirstTurn();
    // At the first turn both players start, then the round begins for players before objects, and
    // last comes the turn of player 0 alone.
    EXPECT_EQ(trace, (Trace{"P0.start", "P1.start", "P0.roundbegin", "P1.roundbegin", "O2.roundbegin", "O3.roundbegin",
                            "P0.beginturn", "O2.turnbegin", "O3.turnbegin"}));
    // Cleared before each EndTurn, so that the next comparison covers a single call.
    trace.clear();
    World().EndTurn();
    // Going from player 0 to player 1 stays inside the round, so no round hook and no new-round
    // event may appear. The objects get their turn hooks in the turns of both players.
    EXPECT_EQ(trace, (Trace{"O2.turnend", "O3.turnend", "P0.endturn", "ui.fightlog", "P1.beginturn", "O2.turnbegin",
                            "O3.turnbegin"}));
    EXPECT_EQ(World().GetTurnIndex(), 1);
    trace.clear();
    World().EndTurn();
    // After player 1 the index wraps to 0. The round ends for objects before players and begins
    // for players before objects, with the event between the two halves; the new turn starts after
    // that.
    EXPECT_EQ(trace, (Trace{"O2.turnend", "O3.turnend", "P1.endturn", "O2.roundend", "O3.roundend", "P0.roundend",
                            "P1.roundend", "event.newround", "P0.roundbegin", "P1.roundbegin", "O2.roundbegin",
                            "O3.roundbegin", "ui.switchunits", "P0.beginturn", "O2.turnbegin", "O3.turnbegin"}));
    EXPECT_EQ(World().GetCurrentPlayer(), human);
}

// With true as second argument, StartTurn makes player 1 current and runs the players' start
// hooks, but no round or turn hook for players or objects.
TEST_F(TurnTest, LoadingResumesWithoutTurnHooks)
{
    new CTracingObject(trace);
    World().StartTurn(1, true);
    EXPECT_EQ(trace, (Trace{"P0.start", "P1.start"}));
    EXPECT_EQ(World().GetCurrentPlayer(), opponent);
}

// One way a mission can end at the human's EndTurn. The sets hold player indexes: 0 is the human,
// 1 the opponent.
struct SOutcomeCase {
    const char* name;
    std::set<int> wonBy;
    std::set<int> lostBy;
    bool humanCanMove;
    // The expected dialogs in order. First is true for a human victory; second is true just in the
    // row where the defeat comes from having no movable stack.
    std::vector<std::pair<bool, bool>> dialogs;
    bool turnEnded; // the human's turn-end hook ran
    const char* sound;
};

// The case's name in test listings, not its bytes.
void PrintTo(const SOutcomeCase& test, std::ostream* out)
{
    *out << test.name;
}

class CTurnOutcome : public TurnTest, public ::testing::WithParamInterface<SOutcomeCase> {};

TEST_P(CTurnOutcome, EndsTheMissionOnceAndStopsWhereItShould)
{
    const SOutcomeCase& test = GetParam();
    LoadMission();
    // Leaves the human a building and puts a tank without owner beside it. Neither counts as a
    // movable stack of the human, so the rows with humanCanMove false can reach that defeat.
    if (!test.humanCanMove) {
        for (Support::CStandInStack* stack : objects.stacks) {
            if (stack->GetOwner() == human) {
                stack->Remove();
            }
        }
        Stack("Building_Barraks_usa", human);
        Stack("tank_usa_mediumtank01", nullptr);
    }
    World().StartFirstTurn();
    // The outcome is set after the first turn has started and the logs are emptied afterwards, so
    // everything checked below comes from one EndTurn.
    campaigns.mission.wonBy = test.wonBy;
    campaigns.mission.lostBy = test.lostBy;
    sounds.log.clear();
    trace.clear();
    World().EndTurn();
    EXPECT_EQ(ui.dialogs, test.dialogs);
    // A victory, or a defeat for lack of movable stacks, stops before the human's turn-end hook. A
    // goal loss lets the turn run on, so the hook is seen once.
    EXPECT_EQ(Count(trace, "P0.endturn"), test.turnEnded ? 1 : 0);
    EXPECT_EQ(Count(sounds.log, std::string("play ") + test.sound), 1);
    EXPECT_EQ(Count(sounds.log, "stop data/music/mission.ogg"), 1);
    // Once the dialog was shown, an end of turn only deletes removed objects.
    trace.clear();
    World().EndTurn();
    EXPECT_TRUE(trace.empty());
    // The dialog list was not cleared, so one entry means the second EndTurn added none.
    EXPECT_EQ(ui.dialogs.size(), 1u);
}

const char* const Success = "data/sounds/success.wav";
const char* const Failure = "data/sounds/failed.wav";

// The rows also fix which outcome prevails. With {0, 1} both have won and the human's victory is
// shown. A goal loss followed by the opponent's win still gives one dialog and one sound, and a
// goal loss without a movable stack shows the goal loss dialog {false, false}, not {false, true}.
INSTANTIATE_TEST_SUITE_P(
    Cases, CTurnOutcome,
    ::testing::Values(SOutcomeCase{"HumanWins", {0}, {}, true, {{true, false}}, false, Success},
                      SOutcomeCase{"OpponentWins", {1}, {}, true, {{false, false}}, false, Failure},
                      SOutcomeCase{"BothWinTheHumanFirst", {0, 1}, {}, true, {{true, false}}, false, Success},
                      SOutcomeCase{"GoalLossGoesOn", {}, {0}, true, {{false, false}}, true, Failure},
                      SOutcomeCase{"GoalLossThenOpponentWins", {1}, {0}, true, {{false, false}}, true, Failure},
                      SOutcomeCase{"NoMovableStack", {}, {}, false, {{false, true}}, false, Failure},
                      SOutcomeCase{"GoalLossWithoutMovableStack", {}, {0}, false, {{false, false}}, true, Failure}),
    [](const ::testing::TestParamInfo<SOutcomeCase>& info) { return std::string(info.param.name); });

// Both players own a village created with the same size argument 3, yet one EndTurn leaves 65 and
// 5 credits. The third city has no owner; its income would show if it went to either player.
TEST_F(TurnTest, CitiesPayTheOwnerFullyAndTheComputerATenth)
{
    Stack("tank_usa_mediumtank01", human);
    City("ID_CITY_Marienfeld", "village", human, 3);
    City("ID_CITY_Brennsdorf", "village", opponent, 3);
    City("ID_CITY_Sankt_Ulrich", "village", nullptr, 2);
    World().StartFirstTurn();
    World().EndTurn();
    EXPECT_EQ(human->GetCredits(), 65);
    EXPECT_EQ(opponent->GetCredits(), 5);
}

TEST_F(TurnTest, GoalCreditsArePaidOnce)
{
    LoadMission();
    World().StartFirstTurn();
    // Taken before goals exist, so the difference after one EndTurn is the plain city income. The
    // sum below expects that income at each of the three EndTurn calls, the opponent's included.
    const int before = human->GetCredits();
    World().EndTurn();
    const int income = human->GetCredits() - before;
    // The goals stay set through two more EndTurn calls. Paid on each call they would add 600 to
    // the human and 60 to the opponent; the expected amounts are 300 and 30.
    campaigns.mission.goals = {{0, 300, true}, {1, 300, true}};
    World().EndTurn();
    World().EndTurn();
    EXPECT_EQ(human->GetCredits(), before + 3 * income + 300);
    EXPECT_EQ(opponent->GetCredits(), 30); // owns no city: a tenth of the goal
}

// The tank has id 1, the remover 2 and the victim 3. Hooks run in that order, so the victim is
// removed just before its own turn-end hook would be due.
TEST_F(TurnTest, AnObjectRemovedDuringTurnEndIsSkippedAndDeletedAtTheNextEndOfTurn)
{
    Stack("tank_usa_mediumtank01", human);
    auto* remover = new CTracingObject(trace);
    auto* victim = new CTracingObject(trace);
    // The check keeps a repeated call of the hook from removing the victim twice.
    remover->onTurnEnd = [&] {
        if (!victim->IsRemoved()) {
            victim->Remove();
        }
    };
    World().StartFirstTurn();
    trace.clear();
    World().EndTurn();
    EXPECT_EQ(Count(trace, "O3.turnend"), 0);
    EXPECT_EQ(Count(trace, "O3.turnbegin"), 0);
    // Still allocated: the test reads it.
    EXPECT_TRUE(victim->IsRemoved());
    EXPECT_EQ(World().GetRemovedObjects(), (std::vector<CGameObject*>{victim}));
    // The hook reads the victim, which the next EndTurn deletes, so it is taken off first. After
    // that call the victim pointer must not be used again.
    remover->onTurnEnd = nullptr;
    World().EndTurn();
    EXPECT_TRUE(World().GetRemovedObjects().empty());
}

TEST_F(TurnTest, ALevelWithoutCampaignOrMusicPlaysItsTurns)
{
    WriteLevel("tutorial.lvl");
    ASSERT_TRUE(World().LoadLevelFile("tutorial.lvl"));
    EXPECT_EQ(World().GetCampaign(), nullptr);
    World().StartFirstTurn();
    // Six turns of two players make three rounds, which is why the index is back at 0 and three
    // new-round events are expected.
    for (int turn = 0; turn < 6; ++turn) {
        World().EndTurn();
    }
    EXPECT_TRUE(ui.dialogs.empty());
    EXPECT_TRUE(sounds.log.empty());
    EXPECT_EQ(World().GetTurnIndex(), 0);
    EXPECT_EQ(Count(trace, "event.newround"), 3);
    // Altenbruck (a town of two tiles) belongs to the human: six times 120.
    EXPECT_EQ(human->GetCredits(), 6 * 120);
}

} // namespace
