// The tests' one way into the opponent's private helpers and lists: the
// standard handling, the helpers of the assignment phases, the queues and
// maps the phases fill, and the small rules.
#pragma once

#include "game/ai/CQSAIPlayer.h"

namespace Korvath::Game {

// Forwards calls to the private members of one CQSAIPlayer and hands out references to its live
// containers, so a test can fill a list, run a phase and read the outcome without copies. It works
// only as long as CQSAIPlayer grants it access, and it keeps a reference to the player, which must
// outlive it. The two queues are read-only here, while the maps and the free stacks can be
// changed.
struct CQSAIPlayerTestAccess {
    using SAssignment = CQSAIPlayer::SAssignment;
    using SCityTarget = CQSAIPlayer::SCityTarget;
    using SMoveOrder = CQSAIPlayer::SMoveOrder;

    explicit CQSAIPlayerTestAccess(CQSAIPlayer& player)
        : ai(player)
    {}

    void QueueMove(CUnitCommander* stack, const SReachableTile& record) { ai.QueueMove(stack, record); }
    // The middle argument is fixed at false, so tests choose just between queueing the stack and
    // executing the skill.
    bool UseSkill(CUnitCommander* stack, bool execute) { return ai.UseSkill(stack, false, execute); }
    int GetSkillChance(CUnitCommander* stack, CSpecialSkill* skill, std::vector<CGridTile*>& targets)
    {
        return ai.GetSkillChance(stack, skill, targets);
    }
    bool Attack(CUnitCommander* stack, bool requireScore, bool execute)
    {
        return ai.Attack(stack, requireScore, execute);
    }
    bool IsTileWorthIt(CGridTile* tile, CUnitCommander* stack, bool ignoreCity)
    {
        return ai.IsTileWorthIt(tile, stack, ignoreCity);
    }
    int CompareTileOptions(const STileOption& a, const STileOption& b) const
    {
        // The comparison runs without a stack, which is enough for options that involve no
        // carriers or cities.
        return ai.CompareTileOptions(a, b, nullptr);
    }
    CUnitCommander* FindBestAttacker(CUnitCommander* target, const std::vector<CUnitCommander*>& candidates,
                                     float maxRounds) const
    {
        return ai.FindBestAttacker(target, candidates, maxRounds);
    }
    void DefendCity(CCity* city) { ai.DefendCity(city); }
    void PlanStackTarget(CUnitCommander* stack) { ai.PlanStackTarget(stack); }

    // Writes the phase number and nothing else: queues, maps and cursors stay as they were.
    void SetPhase(int phase) { ai.m_phase = phase; }
    // An iterator standing at the end of a map stays there when entries are added, so the cursor
    // must be reset after a test fills the map and before a phase walks it.
    void ResetCapturerCursor() { ai.m_capturerCursor = ai.m_capturers.begin(); }
    void ResetAssignmentCursor() { ai.m_assignmentCursor = ai.m_assignments.begin(); }
    const std::deque<SMoveOrder>& QueuedMoves() const { return ai.m_queuedMoves; }
    const std::vector<CUnitCommander*>& QueuedAttackers() const { return ai.m_queuedAttackers; }
    std::vector<CUnitCommander*>& FreeStacks() { return ai.m_freeStacks; }
    std::map<int, SAssignment>& Assignments() { return ai.m_assignments; }
    std::map<int, SCityTarget>& CityTargets() { return ai.m_cityTargets; }
    std::map<int, std::vector<int>>& AttackersPerEnemy() { return ai.m_attackersPerEnemy; }
    std::map<int, CUnitCommander*>& Capturers() { return ai.m_capturers; }
    std::map<int, CUnitCommander*>& BuyingPlaces(bool own)
    {
        // The flag selects between two separate maps, so a change to one side's places leaves the
        // other side's untouched.
        return own ? ai.m_ownBuyingPlaces : ai.m_enemyBuyingPlaces;
    }
    std::map<int, CUnitCommander*>& Containers(bool own) { return own ? ai.m_ownContainers : ai.m_enemyContainers; }

    // These three are static and need no player, so the rule tests can call them without an
    // object.
    static float AttackScore(float h, float e) { return CQSAIPlayer::AttackScore(h, e); }
    static int DefenderCount(float cityValue) { return CQSAIPlayer::DefenderCount(cityValue); }
    static int PurchaseCost(int side, int price) { return CQSAIPlayer::PurchaseCost(side, price); }

    CQSAIPlayer& ai;
};

} // namespace Korvath::Game
