// Whole games without a window: the demo campaign's first level played for
// ten rounds with income and turn hooks, the same way every time.
#include "tests/support/game/CHeadlessGame.h"

#include "game/ai/CPlayerFactory.h"
#include "game/ai/CQSAIPlayer.h"
#include "game/prototypes/CPrototypeCity.h"
#include "game/world/CGameObject.h"
#include "game/world/CGameWorld.h"
#include "game/world/CPlayer.h"
#include "game/world/services/IWorldUi.h"
#include "tests/support/game/CStandInCity.h"
#include "tests/support/game/CStandInStack.h"

#include <gtest/gtest.h>

namespace {

using Korvath::Game::CPlayer;

// Plays the first level without a window from a fixed seed and start tick, then plays it again and
// requires both results to be equal. PlayTenRounds measures each side's city income before the
// first turn ends, alternates frames and turn ends for ten rounds, and copies events, objects and
// credits into this struct, whose defaulted equality compares them in order. A second test starts
// and leaves a level twice to see that player ids start over.
struct SPlayedGame {
    std::vector<std::string> events;
    std::vector<std::pair<int, int>> objects; // id, type
    int humanCredits = 0;
    int opponentCredits = 0;
    bool operator==(const SPlayedGame&) const = default;
};

// What every end of a turn pays the player from the level's cities.
int CityIncome(const Support::CStandInObjectFactory& objects, const CPlayer& player)
{
    int income = 0;
    for (const Support::CStandInCity* city : objects.cities) {
        if (city->GetOwner() != &player) {
            continue;
        }
        const auto& type = *city->GetCityType();
        income += CPlayer::ScaleForSide(player.GetSide(), type.GetCreditsForOwner());
        // The per-tile amount is scaled before it is multiplied, so any rounding in the scaling
        // happens per tile and not on the sum.
        income += city->GetTileCount() * CPlayer::ScaleForSide(player.GetSide(), type.GetCreditsPerTile());
    }
    return income;
}

SPlayedGame PlayTenRounds()
{
    SPlayedGame played;
    Support::CHeadlessGame game;
    EXPECT_TRUE(game.PrototypesLoaded());
    Korvath::Game::CPlayerFactory players;
    Support::SHeadlessGameSetup setup;
    setup.players = &players;
    setup.seed = 7;
    setup.startTick = 1000;
    // A failed start returns an empty result, and the caller's assertion on the event count then
    // ends the test.
    if (!game.StartMission(1, setup)) {
        ADD_FAILURE() << game.GetError();
        return played;
    }
    EXPECT_NE(dynamic_cast<Korvath::Game::CQSAIPlayer*>(&game.Opponent()), nullptr);
    // Taken once at the start, so the credit checks below hold only while no city changes its
    // owner during the ten rounds.
    const int humanIncome = CityIncome(game.Objects(), game.Human());
    const int opponentIncome = CityIncome(game.Objects(), game.Opponent());
    // Without a positive income the checks against 20 times the income could pass as 0 == 0.
    EXPECT_GT(humanIncome, 0);
    EXPECT_GT(opponentIncome, 0);
    for (int round = 0; round < 10; ++round) {
        game.Frame(16);
        game.EndTurn(); // the human's
        game.Frame(16);
        game.EndTurn(); // the computer's, which sends the command in the game
    }
    EXPECT_EQ(game.GetRounds(), 10);
    EXPECT_FALSE(game.World().GetUi().IsMissionEndShown());
    // No campaign is installed here: no start credits, only the cities.
    EXPECT_EQ(game.Human().GetCredits(), 20 * humanIncome);
    // Both players are paid at both turn ends of a round: 10 rounds make 20 payments, so an income
    // of 100 leaves 2000.
    EXPECT_EQ(game.Opponent().GetCredits(), 20 * opponentIncome);
    for (const Support::CStandInStack* stack : game.Objects().stacks) {
        EXPECT_EQ(stack->turnEnds, 20);
        // One more than the ends, because the turn after the last end has already begun; rounds
        // follow the same pattern with 10 and 11.
        EXPECT_EQ(stack->turnBegins, 21);
        EXPECT_EQ(stack->roundEnds, 10);
        EXPECT_EQ(stack->roundBegins, 11);
        EXPECT_EQ(stack->updates, 20);
    }
    // An empty list would let the loop above pass without checking anything.
    EXPECT_FALSE(game.Objects().stacks.empty());
    played.events = game.GetEventTrace();
    for (const auto& [id, object] : game.World().GetObjects()) {
        played.objects.emplace_back(static_cast<int>(id), object->GetType());
    }
    played.humanCredits = game.Human().GetCredits();
    played.opponentCredits = game.Opponent().GetCredits();
    return played;
}

TEST(HeadlessGameTest, LevelOnePlaysTenRoundsTheSameWayEveryTime)
{
    const SPlayedGame first = PlayTenRounds();
    // Must be fatal, as the slice below reads the first six entries.
    ASSERT_EQ(first.events.size(), 10u * 5u + 1u); // 43 48 per turn, 38 per round, the first 43
    EXPECT_EQ(std::vector<std::string>(first.events.begin(), first.events.begin() + 6),
              (std::vector<std::string>{"43:0", "48:0", "43:1", "48:1", "38", "43:0"}));
    EXPECT_EQ(first.objects.front().first, 1);
    EXPECT_EQ(PlayTenRounds(), first);
}

TEST(HeadlessGameTest, LeavingAGameNumbersTheNextGamesPlayersFromZero)
{
    Support::CHeadlessGame game;
    // Two runs are needed: ids that carried on counting would give the second game's players 2 and
    // 3.
    for (int run = 0; run < 2; ++run) {
        ASSERT_TRUE(game.StartLevelFile("data/levels/level_1.lvl")) << game.GetError();
        EXPECT_EQ(game.Human().GetId(), 0);
        EXPECT_EQ(game.Opponent().GetId(), 1);
        EXPECT_EQ(game.World().FindPlayer(0), &game.Human());
        game.LeaveGame();
    }
}

} // namespace
