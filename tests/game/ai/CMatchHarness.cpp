/*
 * Plays one complete match headlessly and boils it down to an SMatchResult. PlayMatch starts a
 * mission with recording services, then alternates CBaseline's orders for the human with frames
 * pumped for the opponent, until the mission end is reported, the round limit is reached or an
 * opponent's turn fails to end. PlayOpponentTurn adds up losses and spending during its turn, and
 * Summarise works out the outcome, material and cities from the final world. The helper functions
 * read the global CGameWorld, so they need a running game. HashWorld folds the stacks into a
 * running hash after the turns, which lets two runs be compared.
 */
#include "tests/game/ai/CMatchHarness.h"

#include "engine/core/CTaskScheduler.h"
#include "game/ai/CDummyPlayer.h"
#include "game/missions/CCampaignFactory.h"
#include "game/missions/CCity.h"
#include "game/missions/CMapObjectFactory.h"
#include "game/prototypes/CPrototypeUnit.h"
#include "game/skills/CSkillFactory.h"
#include "game/skills/CSkillTable.h"
#include "game/units/CSpecialSkill.h"
#include "game/units/CUnitCommander.h"
#include "game/units/CUnitMember.h"
#include "game/units/CUnitObjectFactory.h"
#include "game/world/CGameWorld.h"
#include "game/world/CGridTile.h"
#include "game/world/IWorldMission.h"
#include "game/world/services/IPlayerFactory.h"
#include "game/world/services/IWorldUi.h"
#include "tests/support/game/CHeadlessGame.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <random>

namespace AITests {

using namespace Korvath::Game;

namespace {

constexpr int FrameMs = 100; // matches the instant moves' costs
// At 100 ms a frame this is 2000 seconds of game clock, not counting skipped pauses; a turn that
// lasts longer is reported as stalled.
constexpr int MaxFramesPerTurn = 20000;

// Takes the window's place and remembers only how the mission ended. Nothing resets the flags, so
// each match needs an instance of its own.
class CRecordingUi final : public IWorldUi {
public:
    CUnitCommander* GetContainerMenuUnit() override { return nullptr; }
    void OnUnitSelected(CUnitCommander*) override {}
    void RefreshFightLog(int) override {}
    void ShowMissionEndDialog(bool won, bool defeated) override
    {
        shown = true;
        // A report with both flags set does not count as a human win.
        humanWon = won && !defeated;
    }
    // Settle and PlayOpponentTurn poll this through the world to stop running frames once the
    // match is decided.
    bool IsMissionEndShown() const override { return shown; }
    void RebuildSwitchUnits() override {}

    bool shown = false;
    bool humanWon = false;
};

// Ignores the mission id: the caller of PlayMatch chooses the opponent. Side 0 is a plain CPlayer,
// because CBaseline gives its orders from outside.
class CMatchPlayers final : public IPlayerFactory {
public:
    CMatchPlayers(unsigned seed, EOpponent opponent)
        : m_seed(seed)
        , m_opponent(opponent)
    {}
    std::unique_ptr<CPlayer> CreatePlayer(int side, int) override
    {
        if (side == 0) {
            return std::make_unique<CPlayer>(side);
        }
        if (m_opponent == EOpponent::DoNothing) {
            return std::make_unique<CDummyPlayer>(side);
        }
        auto opponent = std::make_unique<CQSAIPlayer>(side);
        opponent->SetEvaluationSeed(m_seed);
        return opponent;
    }

private:
    unsigned m_seed;
    EOpponent m_opponent;
};

// Returns a separate list, so a caller can give orders while walking it. An order may remove a
// stack later in the list, so such a caller has to ask IsRemoved again, as PlayTurn does.
std::vector<CUnitCommander*> StacksOf(CPlayer* owner)
{
    std::vector<CUnitCommander*> stacks;
    std::vector<CUnitCommander*> all;
    CGameWorld::GetInstance()->GetUnits(owner, all);
    for (CUnitCommander* stack : all) {
        if (stack != nullptr && !stack->IsRemoved()) {
            stacks.push_back(stack);
        }
    }
    return stacks;
}

// Weighs hit points by price: a stack with 200 hit points and a price of 50 counts 10000.
float Material(CPlayer* owner)
{
    float sum = 0.0f;
    for (const CUnitCommander* stack : StacksOf(owner)) {
        sum += static_cast<float>(stack->GetTotalHitPoints()) * static_cast<float>(stack->GetPrototype()->GetPrice());
    }
    return sum;
}

int MembersOf(CPlayer* owner)
{
    int members = 0;
    for (const CUnitCommander* stack : StacksOf(owner)) {
        members += static_cast<int>(stack->GetMembers().size());
    }
    return members;
}

// Stacks whose prototype has no range do not count, so a side left with only those is treated as
// beaten by Summarise.
bool CanMove(CPlayer* owner)
{
    for (const CUnitCommander* stack : StacksOf(owner)) {
        if (stack->GetPrototype()->GetRange() > 0.0f) {
            return true;
        }
    }
    return false;
}

std::vector<const CCity*> CitiesOf(const CPlayer* owner)
{
    std::vector<CCity*> cities;
    CGameWorld::GetInstance()->GetCities(cities);
    std::vector<const CCity*> owned;
    for (const CCity* city : cities) {
        if (city != nullptr && city->GetOwner() == owner) {
            owned.push_back(city);
        }
    }
    return owned;
}

// Uses the computer player's own metric, so both sides measure distance alike.
float Distance(const CGridTile& a, const CGridTile& b)
{
    return CQSAIPlayer::TileDistance(a, b);
}

// The human's side, played through the stack's own orders as the GUI gives them.
class CBaseline {
public:
    // The unsigned product wraps around, which spreads neighbouring seeds far apart; seed 0 gives
    // 17.
    CBaseline(EBaseline kind, unsigned seed, Support::CHeadlessGame& game)
        : m_kind(kind)
        , m_random(seed * 2654435761u + 17u)
        , m_game(game)
    {}

    void PlayTurn()
    {
        if (m_kind == EBaseline::Passive) {
            return;
        }
        for (CUnitCommander* stack : StacksOf(&m_game.Human())) {
            // Orders to earlier stacks may have removed this one. A stack without a tile of its
            // own has no place to start from, and NearestGoal dereferences that tile.
            if (stack->IsRemoved() || stack->GetTile() == nullptr) {
                continue;
            }
            // Greedy attacks from where it stands and moves only when no target is worth it, then
            // tries once more from the new tile. Random always tries a move first and attacks
            // afterwards.
            if (!(m_kind == EBaseline::Greedy && AttackBest(stack))) {
                MoveOne(stack);
                if (!stack->IsRemoved()) {
                    m_kind == EBaseline::Greedy ? static_cast<void>(AttackBest(stack)) : AttackRandom(stack);
                }
            }
            Settle();
        }
    }

private:
    // Lets shots, effects and deaths play out.
    void Settle()
    {
        // Up to 40 frames of 100 ms give every order 4 seconds of game clock before the next stack
        // acts.
        for (int i = 0; i < 40 && !m_game.World().GetUi().IsMissionEndShown(); ++i) {
            m_game.Frame(FrameMs);
        }
    }

    void MoveOne(CUnitCommander* stack)
    {
        stack->RefreshReachableTiles();
        const auto& records = stack->GetReachableTiles();
        if (records.empty()) {
            return;
        }
        const SReachableTile* chosen = nullptr;
        if (m_kind == EBaseline::Random) {
            // The random choice may fall on an occupied tile, which the greedy branch below rules
            // out.
            chosen = &records[m_random() % records.size()];
        } else {
            const CGridTile* goal = NearestGoal(*stack);
            float best = std::numeric_limits<float>::max();
            for (const SReachableTile& record : records) {
                // Without a goal every tile has distance 0, so the strict comparison keeps the
                // first free one.
                const float d = goal != nullptr ? Distance(*record.destination, *goal) : 0.0f;
                if (d < best && record.destination->GetUnit() == nullptr) {
                    best = d;
                    chosen = &record;
                }
            }
        }
        if (chosen != nullptr) {
            // The chosen record lies in the stack's own list; the copy stays valid whatever
            // StartMove does to that list.
            const SReachableTile order = *chosen;
            stack->StartMove(order, true);
        }
    }

    // Enemy stacks and cities not owned by the human, neutral ones included, compete by distance
    // alone. Returns null when there are none. The stack must stand on a tile.
    const CGridTile* NearestGoal(const CUnitCommander& stack) const
    {
        const CGridTile* here = stack.GetTile();
        const CGridTile* goal = nullptr;
        float best = std::numeric_limits<float>::max();
        const auto consider = [&](const CGridTile* tile) {
            // Enemies are considered before cities, so at equal distance an enemy stays the goal.
            if (tile != nullptr && Distance(*here, *tile) < best) {
                best = Distance(*here, *tile);
                goal = tile;
            }
        };
        for (const CUnitCommander* enemy : StacksOf(&m_game.Opponent())) {
            consider(enemy->GetMapTile());
        }
        std::vector<CCity*> cities;
        m_game.World().GetCities(cities);
        for (const CCity* city : cities) {
            if (city != nullptr && city->GetOwner() != &m_game.Human() && !city->GetTiles().empty()) {
                consider(city->GetTiles().front().tile);
            }
        }
        return goal;
    }

    // Draws a number only when there is a target, so the random stream advances only with real
    // choices.
    void AttackRandom(CUnitCommander* stack)
    {
        stack->RefreshAttackTargets(false, nullptr);
        const auto& records = stack->GetAttackTargets();
        if (!records.empty()) {
            const SAttackTarget record = records[m_random() % records.size()];
            stack->StartAttack(record, false, Os::GetTickCount());
        }
    }

    // Returns whether an attack was ordered; PlayTurn moves the stack when it was not.
    bool AttackBest(CUnitCommander* stack)
    {
        stack->RefreshAttackTargets(false, nullptr);
        // The list is copied because best points into it while the forecasts and the attack run.
        const std::vector<SAttackTarget> records = stack->GetAttackTargets();
        const SAttackTarget* best = nullptr;
        float bestDamage = 0.0f;
        for (const SAttackTarget& record : records) {
            const SCombatForecast f = stack->EstimateCombat(record.target);
            // Twice the mean damage times the hit chance; the factor of two is the same for all
            // targets. Damage 10 to 20 at 0.5 gives 15 and loses to 4 to 12 at 1.0 with 16.
            const float e = static_cast<float>(f.attackMinDamage + f.attackMaxDamage) * f.attackHitChance;
            // Starting from 0 leaves out targets that no damage is expected on.
            if (e > bestDamage) {
                bestDamage = e;
                best = &record;
            }
        }
        if (best == nullptr) {
            return false;
        }
        stack->StartAttack(*best, false, Os::GetTickCount());
        return true;
    }

    EBaseline m_kind;
    std::minstd_rand m_random; // a stream of its own, apart from the game's
    Support::CHeadlessGame& m_game;
};

// Xor followed by a multiplication makes the result depend on the order of the values, not just on
// their set.
void Hash(std::uint64_t& hash, std::int64_t value)
{
    hash = (hash ^ static_cast<std::uint64_t>(value)) * 1099511628211ull;
}

void HashWorld(std::uint64_t& hash)
{
    for (const CUnitCommander* stack : StacksOf(nullptr)) {
        const CGridTile* tile = stack->GetMapTile();
        Hash(hash, stack->GetId());
        // Column 12, row 7 becomes 12007, which is unambiguous for fewer than 1000 rows; -1 marks
        // a stack without a map tile.
        Hash(hash, tile != nullptr ? tile->GetColumn() * 1000 + tile->GetRow() : -1);
        Hash(hash, stack->GetTotalHitPoints());
    }
}

// The opponent's turn, frame by frame; the pauses between watched actions
// are skipped. What it destroys and spends is added to the result. False
// when the turn does not end.
bool PlayOpponentTurn(Support::CHeadlessGame& game, SMatchResult& result)
{
    // Null for the opponent that does nothing; its phase is then reported as -1 and no pause is
    // skipped.
    const auto* computer = dynamic_cast<const CQSAIPlayer*>(&game.Opponent());
    const std::size_t stacksBefore = StacksOf(&game.Human()).size();
    const int membersBefore = MembersOf(&game.Human());
    const auto countLosses = [&] {
        // Counts before and after are compared, so the figures are net: going from 5 stacks to 3
        // adds 2.
        result.achieved.stacksDestroyed += static_cast<int>(stacksBefore - StacksOf(&game.Human()).size());
        result.achieved.membersDestroyed += membersBefore - MembersOf(&game.Human());
    };
    for (int frame = 0; frame < MaxFramesPerTurn; ++frame) {
        if (!game.Opponent().IsActive() || game.World().GetUi().IsMissionEndShown()) {
            countLosses();
            return true;
        }
        const int phase = computer != nullptr ? computer->GetPhase() : -1;
        if ((phase == CQSAIPlayer::ExecutingMoves || phase == CQSAIPlayer::ExecutingAttacks)) {
            // As a signed number, a time already past comes out negative and skips nothing.
            const auto wait = static_cast<std::int32_t>(computer->GetNextActionTime() - Os::GetTickCount());
            if (wait > FrameMs) {
                // Stops one frame short: of a 2000 ms wait 1900 are skipped, and the timed frame
                // below covers the last 100.
                game.Frame(wait - FrameMs);
            }
        }
        const int credits = game.Opponent().GetCredits();
        const auto start = std::chrono::steady_clock::now();
        game.Frame(FrameMs);
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        // Only falls in credits count: 500 to 420 adds 80, while a frame with a net income adds
        // nothing.
        result.achieved.creditsSpent += std::max(0, credits - game.Opponent().GetCredits());
        // Frames begun in the evaluating phase are left out of the slowest-frame figure.
        if (ms > result.worstFrameMs && phase != CQSAIPlayer::Evaluating) {
            result.worstFrameMs = ms;
            result.worstFramePhase = phase;
        }
    }
    return false;
}

void Summarise(Support::CHeadlessGame& game, const std::vector<const CCity*>& citiesAtStart, bool humanWon,
               SMatchResult& result)
{
    CPlayer& opponent = game.Opponent();
    // A stalled match keeps that outcome, and one that ended without the dialog keeps the default
    // TimedOut.
    if (result.outcome != SMatchResult::Stalled && game.World().GetUi().IsMissionEndShown()) {
        // The order matters: a human win is decided first, and only then does a human without
        // movable stacks separate a defeat in the field from rounds running out.
        result.outcome = humanWon                  ? SMatchResult::OpponentLost
                         : !CanMove(&game.Human()) ? SMatchResult::OpponentWon
                                                   : SMatchResult::RoundLimit;
    }
    result.rounds = game.GetRounds();
    const float human = Material(&game.Human());
    result.materialRatio = human > 0.0f ? Material(&opponent) / human : INFINITY;
    for (const CCity* city : CitiesOf(&opponent)) {
        ++result.opponentCities;
        // With cities A and B at the start and B and C at the end, the opponent holds two and has
        // captured one.
        const bool held = std::find(citiesAtStart.begin(), citiesAtStart.end(), city) != citiesAtStart.end();
        result.achieved.citiesCaptured += held ? 0 : 1;
    }
    result.humanCities = static_cast<int>(CitiesOf(&game.Human()).size());
    const IWorldMission* mission = game.World().GetCurrentMission();
    result.achieved.goalsMet = mission != nullptr ? mission->GetAchievedGoalCount(&opponent) : 0;
    result.opponentCredits = opponent.GetCredits();
    if (const auto* computer = dynamic_cast<const CQSAIPlayer*>(&opponent)) {
        result.counters = computer->GetCounters();
    }
}

} // namespace

const char* BaselineName(EBaseline baseline)
{
    switch (baseline) {
    case EBaseline::Passive: return "passive";
    case EBaseline::Random: return "random";
    case EBaseline::Greedy: return "greedy";
    }
    return "?";
}

// When the setup fails, error is filled and the other results keep their defaults, so callers
// should look at error first.
SMatchResult PlayMatch(EBaseline baseline, unsigned seed, int mission, int maxRounds, EOpponent opponent)
{
    SMatchResult result;
    CSkillFactory::Install();
    // One worker kept for every match: stopping a scheduler right after a
    // task was handed to its worker (the evaluator's deletion) can hang it.
    if (Threads::CTaskScheduler::GetInstance() == nullptr) {
        Threads::CTaskScheduler::Create(1);
    }
    {
        // The inner block destroys the game before the skill factory and the skill table are taken
        // down below.
        Support::CHeadlessGame game;
        const bool skills = CSkillTable::CreateInstance().Load();
        CRecordingUi ui;
        CCampaignFactory campaigns;
        CUnitObjectFactory units;
        CMapObjectFactory objects(&units);
        CMatchPlayers players(seed, opponent);
        Support::SHeadlessGameSetup setup;
        setup.seed = seed;
        setup.startTick = 1000;
        setup.players = &players;
        setup.services.ui = &ui;
        setup.services.campaigns = &campaigns;
        setup.services.levelObjects = &objects;
        if (!skills || !game.StartMission(mission, setup)) {
            result.error = skills ? game.GetError() : "skills.xml";
        } else {
            const std::vector<const CCity*> citiesAtStart = CitiesOf(&game.Opponent());
            result.achieved.humanMembersAtStart = MembersOf(&game.Human());
            CBaseline side(baseline, seed, game);
            const int rounds = maxRounds > 0 ? maxRounds : 60;
            std::uint64_t hash = 1469598103934665603ull;
            while (!ui.shown && game.GetRounds() < rounds) {
                if (game.Human().IsActive()) {
                    side.PlayTurn();
                    // The human's orders can end the mission themselves; the turn is then not
                    // ended any more.
                    if (!ui.shown) {
                        game.EndTurn();
                    }
                } else if (!PlayOpponentTurn(game, result)) {
                    result.outcome = SMatchResult::Stalled;
                    // Summarise still runs after a stall, so the material and city figures are
                    // filled in.
                    break;
                }
                HashWorld(hash);
            }
            Summarise(game, citiesAtStart, ui.humanWon, result);
            result.traceHash = hash;
        }
    }
    CSpecialSkill::SetFactory(nullptr);
    CSkillTable::DestroyInstance();
    return result;
}

} // namespace AITests
