// The computer opponent of the campaign missions. Each turn it has the map
// rated on a worker, then plays a machine of phases, one step per frame:
// the standard handling of every stack, assignments to targets, the moves
// and attacks paced so the human can follow them, the purchases, and the
// end-turn command.
#pragma once

#include "game/ai/STileOption.h"
#include "game/units/movement/SReachableTile.h"
#include "game/world/CPlayer.h"

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <set>
#include <vector>

namespace Threads {
class CTask;
}

namespace Korvath::AI {
class CTileEvaluator;
}

namespace Korvath::Game {

class CCity;
class CGridTile;
class CSpecialSkill;
class CUnitCommander;

class CQSAIPlayer : public CPlayer {
public:
    enum EPhase : int {
        Evaluating = 0,
        Preparing,
        HandlingStacks,
        AssigningCapturers,
        MergingStacks,
        DefendingCities,
        ProtectingStacks,
        PlanningAttacks,
        ExecutingAssignments,
        ExecutingCityTargets,
        ExecutingMoves,
        ExecutingAttacks,
        Buying,
        EndingTurn,
        Idle,
    };
    // What went on in the turns so far, for the match harness.
    struct SCounters {
        int movesQueued = 0;
        int movesInstant = 0;
        int secondOrdersRefused = 0; // a stack already ordered this turn
        int ordersDropped = 0;       // its path no longer starts beside it
        int attacksStarted = 0;
        int skillsUsed = 0;
        int assignmentsDropped = 0; // no ring tile can be entered
        int unitsBought = 0;
        int purchasesRefused = 0; // the place was gone, foreign or full
        int plansEmpty = 0;       // evaluations that planned nothing
        int idleStacks = 0;       // handled without any order
        int endTurnsSent = 0;
    };

    explicit CQSAIPlayer(int side);
    // Waits for a running evaluation; the evaluator goes to a worker for deletion.
    ~CQSAIPlayer() override;

    void OnGameStart() override;
    void BeginTurn() override;
    void EndTurn() override;
    void Update(int elapsedMs) override;
    void Shutdown() override;

    // The opponent's enemy, for what it can see; the human side when unset.
    void SetHumanPlayer(CPlayer* human) { m_human = human; }
    CPlayer* GetHumanPlayer() const;
    // Every evaluation reseeds its thread from (seed, evaluation count).
    void SetEvaluationSeed(unsigned seed);

    // --- The phases, in the order Update runs them --------------------------
    void PrepareTurn();
    void HandleOwnStacks(); // one own stack per call
    void AssignCapturers(); // one capturer per call
    void MergeWeakStacks();
    void DefendCities();
    void ProtectOwnStacks();
    void PlanAttacks();        // one free stack per call
    void ExecuteAssignments(); // one assignment per call
    void ExecuteCityTargets(); // one city target per call
    void ExecuteMoves();       // one step per call
    void ExecuteAttacks();     // one step per call
    void BuyUnits();

    // --- State ----------------------------------------------------------
    int GetPhase() const { return m_phase; }
    std::uint32_t GetNextActionTime() const { return m_nextActionTime; }
    AI::CTileEvaluator& GetEvaluator() const { return *m_evaluator; }
    bool IsEvaluating() const { return m_task != nullptr; }
    const std::vector<CUnitCommander*>& GetOwnStacks() const { return m_ownStacks; }
    const SCounters& GetCounters() const { return m_counters; }

    // The Euclidean distance of the grid coordinates.
    static float TileDistance(const CGridTile& a, const CGridTile& b);

private:
    // The tests' one way to the helpers below.
    friend struct CQSAIPlayerTestAccess;

    // An own stack is to go at most radius (and, above 0, at least 1) from its target.
    struct SAssignment {
        int target = 0;
        int radius = 0;
    };
    struct SCityTarget {
        CGridTile* tile = nullptr;
        int radius = 0;
    };
    struct SMoveOrder {
        CUnitCommander* stack = nullptr;
        SReachableTile record;
    };

    // Watchable moves are queued for phase 10, others carried out at once.
    // At most one order per stack and turn.
    void QueueMove(CUnitCommander* stack, const SReachableTile& record);

    // --- The standard handling of one stack ---------------------------------
    void HandleUnit(CUnitCommander* stack);
    bool AssignProtector(CUnitCommander* stack);
    bool Refuel(CUnitCommander* stack, bool& handled);
    bool Repair(CUnitCommander* stack, bool& handled);
    bool Rearm(CUnitCommander* stack, bool& handled);
    // Brings the stack together with the nearer of the closest supply
    // building and vehicle of the kind: the supplier comes when it can reach
    // the stack this turn, else the stack goes (within two turns' move points
    // unless it may walk any distance).
    bool MeetNearestSupplier(CUnitCommander* stack, int kind, bool vehicleMustLoad, bool walkAnyDistance,
                             bool& handled);
    // The view distance (squared pixels) of the nearest eligible stack of
    // the map, or the largest int.
    int FindNearestSupplier(CUnitCommander* stack, const std::map<int, CUnitCommander*>& suppliers,
                            CUnitCommander*& found, bool mustLoad, const char* skillName) const;
    bool UseSkill(CUnitCommander* stack, bool unused, bool execute);
    int GetSkillChance(CUnitCommander* stack, CSpecialSkill* skill, std::vector<CGridTile*>& targets);
    bool Attack(CUnitCommander* stack, bool requireScore, bool execute);

    // --- Helpers of phases 3 to 9 -----------------------------------------
    CUnitCommander* FindBestAttacker(CUnitCommander* target, const std::vector<CUnitCommander*>& candidates,
                                     float maxRounds) const;
    void DefendCity(CCity* city);
    void PlanStackTarget(CUnitCommander* stack);

    // --- Choosing a tile ------------------------------------------------
    STileOption GetTileOption(CGridTile* tile, CUnitCommander* stack);
    float GetCityDefenceValue(const STileOption& option, CUnitCommander* stack) const;
    int CompareTileOptions(const STileOption& a, const STileOption& b, CUnitCommander* stack) const;
    bool IsTileWorthIt(CGridTile* tile, CUnitCommander* stack, bool ignoreCity);
    bool Move(CUnitCommander* stack);

    // How well an expected damage e suits a target of h hit points: 1 when
    // it just destroys it, less for overkill and for scratches.
    static float AttackScore(float h, float e);
    // Defenders a city sends against stacks capturing its tiles.
    static int DefenderCount(float cityValue);
    // What a purchase adds to the credits: a tenth of the price for the opponent's side.
    static int PurchaseCost(int side, int price);
    // The view distance: squared map pixels between the stacks, rounded.
    static int ViewDistance(const CUnitCommander& a, const CUnitCommander& b);

    void StartEvaluation();
    bool AnyStackActing() const;
    void AddFreeStack(CUnitCommander* stack);
    void RemoveFreeStack(CUnitCommander* stack);
    void Assign(CUnitCommander* stack, int target, int radius);
    // Drives one record of phase 8 or 9 towards the ring around the tile;
    // false when the record is to be removed.
    bool Approach(CUnitCommander* stack, const CGridTile& target, int radius, bool& handled);
    // Whether the skill did anything when activated on the tile or stack.
    bool ActivateSkill(CSpecialSkill* skill, CGridTile* tile, CUnitCommander* stack);
    bool IsRemovedOrGone(const CUnitCommander* stack) const;
    float ThreatOn(const AI::STileCell& cell, CUnitCommander* stack) const;
    float SupportFrom(CGridTile* tile, CUnitCommander* stack);

    std::deque<SMoveOrder> m_queuedMoves; // used last in, first out
    CUnitCommander* m_movingStack = nullptr;
    std::vector<CUnitCommander*> m_queuedAttackers; // last in, first out
    CUnitCommander* m_attackingStack = nullptr;
    std::unique_ptr<AI::CTileEvaluator> m_evaluator;
    std::size_t m_ownStackIndex = 0;
    std::vector<CUnitCommander*> m_ownStacks;
    std::vector<CUnitCommander*> m_enemyStacks;
    std::vector<CUnitCommander*> m_freeStacks;
    std::size_t m_freeStackIndex = 0;
    std::map<int, CUnitCommander*> m_vehicles[3];
    std::map<int, CUnitCommander*> m_buildings[3];
    std::map<int, CUnitCommander*> m_capturers;
    std::map<int, CUnitCommander*>::iterator m_capturerCursor;
    std::map<int, SAssignment> m_assignments;
    std::map<int, SAssignment>::iterator m_assignmentCursor;
    std::map<int, SCityTarget> m_cityTargets;
    std::map<int, SCityTarget>::iterator m_cityTargetCursor;
    std::map<int, CUnitCommander*> m_ownContainers;
    std::map<int, CUnitCommander*> m_enemyContainers;
    std::map<int, CUnitCommander*> m_ownBuyingPlaces;
    std::map<int, CUnitCommander*> m_enemyBuyingPlaces;
    std::map<int, std::vector<int>> m_attackersPerEnemy;
    std::unique_ptr<Threads::CTask> m_task;
    CPlayer* m_human = nullptr;
    int m_phase = Idle;
    std::uint32_t m_nextActionTime = 0;
    // Phase 0 posts the evaluation once no stack is still acting.
    bool m_evaluationPending = false;
    bool m_endTurnSent = false;
    std::set<int> m_orderedThisTurn;
    SCounters m_counters;
};

} // namespace Korvath::Game
