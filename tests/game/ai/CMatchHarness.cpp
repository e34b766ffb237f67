#include "tests/game/ai/CMatchHarness.h"

#include "engine/core/CTaskScheduler.h"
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
#include "game/world/services/IPlayerFactory.h"
#include "game/world/services/IWorldUi.h"
#include "tests/support/game/CHeadlessGame.h"

#include <chrono>
#include <cmath>
#include <limits>
#include <random>

namespace AITests {

using namespace Korvath::Game;

namespace {

constexpr int FrameMs = 100; // matches the instant moves' costs
constexpr int MaxFramesPerTurn = 20000;

class CRecordingUi final : public IWorldUi {
public:
    CUnitCommander* GetContainerMenuUnit() override { return nullptr; }
    void OnUnitSelected(CUnitCommander*) override {}
    void RefreshFightLog(int) override {}
    void ShowMissionEndDialog(bool won, bool defeated) override
    {
        shown = true;
        humanWon = won && !defeated;
    }
    bool IsMissionEndShown() const override { return shown; }
    void RebuildSwitchUnits() override {}

    bool shown = false;
    bool humanWon = false;
};

class CMatchPlayers final : public IPlayerFactory {
public:
    explicit CMatchPlayers(unsigned seed)
        : m_seed(seed)
    {}
    std::unique_ptr<CPlayer> CreatePlayer(int side, int) override
    {
        if (side == 0) {
            return std::make_unique<CPlayer>(side);
        }
        auto opponent = std::make_unique<CQSAIPlayer>(side);
        opponent->SetEvaluationSeed(m_seed);
        return opponent;
    }

private:
    unsigned m_seed;
};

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

float Material(CPlayer* owner)
{
    float sum = 0.0f;
    for (const CUnitCommander* stack : StacksOf(owner)) {
        sum += static_cast<float>(stack->GetTotalHitPoints()) * static_cast<float>(stack->GetPrototype()->GetPrice());
    }
    return sum;
}

float Distance(const CGridTile& a, const CGridTile& b)
{
    return CQSAIPlayer::TileDistance(a, b);
}

// The human's side, played through the stack's own orders as the GUI gives them.
class CBaseline {
public:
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
            if (stack->IsRemoved() || stack->GetTile() == nullptr) {
                continue;
            }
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
            chosen = &records[m_random() % records.size()];
        } else {
            const CGridTile* goal = NearestGoal(*stack);
            float best = std::numeric_limits<float>::max();
            for (const SReachableTile& record : records) {
                const float d = goal != nullptr ? Distance(*record.destination, *goal) : 0.0f;
                if (d < best && record.destination->GetUnit() == nullptr) {
                    best = d;
                    chosen = &record;
                }
            }
        }
        if (chosen != nullptr) {
            const SReachableTile order = *chosen;
            stack->StartMove(order, true);
        }
    }

    const CGridTile* NearestGoal(const CUnitCommander& stack) const
    {
        const CGridTile* here = stack.GetTile();
        const CGridTile* goal = nullptr;
        float best = std::numeric_limits<float>::max();
        const auto consider = [&](const CGridTile* tile) {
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

    void AttackRandom(CUnitCommander* stack)
    {
        stack->RefreshAttackTargets(false, nullptr);
        const auto& records = stack->GetAttackTargets();
        if (!records.empty()) {
            const SAttackTarget record = records[m_random() % records.size()];
            stack->StartAttack(record, false, Os::GetTickCount());
        }
    }

    bool AttackBest(CUnitCommander* stack)
    {
        stack->RefreshAttackTargets(false, nullptr);
        const std::vector<SAttackTarget> records = stack->GetAttackTargets();
        const SAttackTarget* best = nullptr;
        float bestDamage = 0.0f;
        for (const SAttackTarget& record : records) {
            const SCombatForecast f = stack->EstimateCombat(record.target);
            const float e = static_cast<float>(f.attackMinDamage + f.attackMaxDamage) * f.attackHitChance;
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

void Hash(std::uint64_t& hash, std::int64_t value)
{
    hash = (hash ^ static_cast<std::uint64_t>(value)) * 1099511628211ull;
}

void HashWorld(std::uint64_t& hash)
{
    for (const CUnitCommander* stack : StacksOf(nullptr)) {
        const CGridTile* tile = stack->GetMapTile();
        Hash(hash, stack->GetId());
        Hash(hash, tile != nullptr ? tile->GetColumn() * 1000 + tile->GetRow() : -1);
        Hash(hash, stack->GetTotalHitPoints());
    }
}

// The opponent's turn, frame by frame; the pauses between watched actions
// are skipped. False when the turn does not end.
bool PlayOpponentTurn(Support::CHeadlessGame& game, CQSAIPlayer& opponent, SMatchResult& result)
{
    for (int frame = 0; frame < MaxFramesPerTurn; ++frame) {
        if (!opponent.IsActive() || game.World().GetUi().IsMissionEndShown()) {
            return true;
        }
        const int phase = opponent.GetPhase();
        if ((phase == CQSAIPlayer::ExecutingMoves || phase == CQSAIPlayer::ExecutingAttacks)) {
            const auto wait = static_cast<std::int32_t>(opponent.GetNextActionTime() - Os::GetTickCount());
            if (wait > FrameMs) {
                game.Frame(wait - FrameMs);
            }
        }
        const auto start = std::chrono::steady_clock::now();
        game.Frame(FrameMs);
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        if (ms > result.worstFrameMs && phase != CQSAIPlayer::Evaluating) {
            result.worstFrameMs = ms;
            result.worstFramePhase = phase;
        }
    }
    return false;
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

SMatchResult PlayMatch(EBaseline baseline, unsigned seed, int mission, int maxRounds)
{
    SMatchResult result;
    CSkillFactory::Install();
    // One worker kept for every match: stopping a scheduler right after a
    // task was handed to its worker (the evaluator's deletion) can hang it.
    if (Threads::CTaskScheduler::GetInstance() == nullptr) {
        Threads::CTaskScheduler::Create(1);
    }
    {
        Support::CHeadlessGame game;
        const bool skills = CSkillTable::CreateInstance().Load();
        CRecordingUi ui;
        CCampaignFactory campaigns;
        CUnitObjectFactory units;
        CMapObjectFactory objects(&units);
        CMatchPlayers players(seed);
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
            auto& opponent = static_cast<CQSAIPlayer&>(game.Opponent());
            CBaseline side(baseline, seed, game);
            const int rounds = maxRounds > 0 ? maxRounds : 60;
            std::uint64_t hash = 1469598103934665603ull;
            while (!ui.shown && game.GetRounds() < rounds) {
                if (game.Human().IsActive()) {
                    side.PlayTurn();
                    if (!ui.shown) {
                        game.EndTurn();
                    }
                } else if (!PlayOpponentTurn(game, opponent, result)) {
                    result.outcome = SMatchResult::Stalled;
                    break;
                }
                HashWorld(hash);
            }
            if (result.outcome != SMatchResult::Stalled) {
                result.outcome = !ui.shown ? SMatchResult::TimedOut
                                           : (ui.humanWon ? SMatchResult::OpponentLost : SMatchResult::OpponentWon);
            }
            result.rounds = game.GetRounds();
            const float human = Material(&game.Human());
            result.materialRatio = human > 0.0f ? Material(&opponent) / human : INFINITY;
            std::vector<CCity*> cities;
            game.World().GetCities(cities);
            for (const CCity* city : cities) {
                result.opponentCities += city != nullptr && city->GetOwner() == &opponent ? 1 : 0;
                result.humanCities += city != nullptr && city->GetOwner() == &game.Human() ? 1 : 0;
            }
            result.opponentCredits = opponent.GetCredits();
            result.counters = opponent.GetCounters();
            result.traceHash = hash;
        }
    }
    CSpecialSkill::SetFactory(nullptr);
    CSkillTable::DestroyInstance();
    return result;
}

} // namespace AITests
