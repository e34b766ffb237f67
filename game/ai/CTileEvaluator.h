// The computer opponent's picture of the map: once per game how well every
// unit prototype damages every other one, once per own turn (on a worker,
// while nothing it reads changes) a rating of every tile and the plan of
// what to buy.
#pragma once

#include "game/ai/STileCell.h"
#include "game/units/movement/SReachableTile.h"

#include <cstdint>
#include <map>
#include <vector>

namespace Korvath::Prototypes {
class CPrototypeUnit;
}

namespace Korvath::Game {
class CGrid;
class CQSAIPlayer;
class CUnitCommander;
} // namespace Korvath::Game

namespace Korvath::AI {

// The expected damage of one attack of A on T with A's first weapon that can
// attack T's unit type; weaponIndex -1 and 0 when A has none.
float EstimateDamage(const Prototypes::CPrototypeUnit* attacker, const Prototypes::CPrototypeUnit* target,
                     int& weaponIndex);

class CTileEvaluator {
public:
    struct SAttackEntry {
        int weaponIndex = -1;
        float value = 0.0f;
    };
    struct SRated {
        int prototypeId = 0;
        float value = 0.0f;
    };

    explicit CTileEvaluator(Game::CQSAIPlayer* player)
        : m_player(player)
    {}
    CTileEvaluator(const CTileEvaluator&) = delete;
    CTileEvaluator& operator=(const CTileEvaluator&) = delete;

    // Builds the cells of the grid: city values and cover. Once per game.
    void Init(Game::CGrid* grid);
    // The attack table and both sorted lists. Once per game, after Init.
    void ComputeAttackValues();
    // The per-turn rating and purchase plan; runs on a worker.
    void Evaluate();
    // Reseeds the calling thread's random numbers at each evaluation from
    // (seed, evaluation count), so that a match replays whichever worker runs
    // it. Off by default.
    void SetSeed(unsigned seed)
    {
        m_seeded = true;
        m_seed = seed;
    }

    // The turn's budget: the credits less a tenth, split in two halves.
    static void SplitBudget(int credits, int& first, int& second);

    // Null outside the grid or before Init.
    STileCell* GetCell(int column, int row);
    const STileCell* GetCell(int column, int row) const;
    float GetAttackValue(const Prototypes::CPrototypeUnit* attacker, const Prototypes::CPrototypeUnit* target) const;
    const SAttackEntry* FindAttack(int attackerId, int targetId) const;
    const std::vector<SRated>& GetTargetsOf(int attackerId) const;
    // Null when nothing can attack the prototype.
    const std::vector<SRated>* GetAttackersOf(int targetId) const;

    const std::vector<const Prototypes::CPrototypeUnit*>& GetPurchasePlan() const { return m_purchasePlan; }
    const std::vector<Game::CUnitCommander*>& GetPurchasePlaces() const { return m_purchasePlaces; }
    Game::CGrid* GetGrid() const { return m_grid; }
    int GetEvaluationCount() const { return m_evaluations; }

private:
    void RateFire(Game::CUnitCommander* stack, bool own);
    void RaiseAttraction(const Game::CUnitCommander* stack);
    void RateReach(Game::CUnitCommander* stack);
    void PlanPurchases(const std::vector<Game::CUnitCommander*>& stacks);
    bool IsOwn(const Game::CUnitCommander* stack) const;

    std::vector<STileCell> m_cells;
    Game::CGrid* m_grid = nullptr;
    Game::CQSAIPlayer* m_player;
    std::map<std::uint64_t, SAttackEntry> m_attackTable;
    std::map<int, std::vector<SRated>> m_targetsByAttacker;
    std::map<int, std::vector<SRated>> m_attackersByTarget;
    std::vector<const Prototypes::CPrototypeUnit*> m_purchasePlan;
    std::vector<Game::CUnitCommander*> m_purchasePlaces;
    // Scratch of the evaluation, kept between turns.
    std::vector<Game::CUnitCommander*> m_stacks;
    std::vector<Game::SReachableTile> m_reach;
    bool m_seeded = false;
    unsigned m_seed = 0;
    int m_evaluations = 0;
};

} // namespace Korvath::AI
