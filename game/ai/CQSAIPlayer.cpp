/*
 * Plays the opponent's turn as a state machine: BeginTurn arms an evaluation, and each Update then
 * runs one step of the phase in m_phase while the player is active. The evaluation runs as a
 * scheduler task, or inline without a scheduler, and the later phases start only once it is done.
 * QueueMove starts moves the human can't see at once and queues the others; ExecuteMoves and
 * ExecuteAttacks work off both queues, paced by m_nextActionTime, before the purchases and the
 * end-turn command.
 */
#include "game/ai/CQSAIPlayer.h"

#include "engine/core/CMethodNoReturnValueParameterTask0.h"
#include "engine/core/CTaskScheduler.h"
#include "engine/os/CEvent.h"
#include "engine/os/Ticks.h"
#include "engine/rendering/math/CVector3.h"
#include "game/ai/AIWorld.h"
#include "game/ai/CTileEvaluator.h"
#include "game/units/CAction.h"
#include "game/units/CUnitCommander.h"
#include "game/units/CUnitMember.h"
#include "game/world/CGameWorld.h"
#include "game/world/CGrid.h"
#include "game/world/CGridTile.h"
#include "game/world/level/CLevel.h"
#include "game/world/services/ITurnCommand.h"

#include <cmath>

namespace Korvath::Game {

namespace {

constexpr std::uint32_t ActionPause = 2000; // ms between watchable actions

// Deletes the evaluator on a worker; holds the evaluator, not the player,
// whose memory may be gone by then.
class CEvaluatorDeletion final : public Threads::CTask {
public:
    explicit CEvaluatorDeletion(std::unique_ptr<AI::CTileEvaluator> evaluator)
        : m_evaluator(std::move(evaluator))
    {}
    void Execute() override { m_evaluator.reset(); }

private:
    std::unique_ptr<AI::CTileEvaluator> m_evaluator;
};

// The signed difference keeps working when the tick counter wraps: next 0xFFFFFF00 and now 0x10
// differ by 272, so the time is due, while next 2000 and now 1500 give -500. The two times must
// lie less than 2^31 ms apart.
bool Due(std::uint32_t now, std::uint32_t next)
{
    return static_cast<std::int32_t>(now - next) >= 0;
}

} // namespace

CQSAIPlayer::CQSAIPlayer(int side)
    : CPlayer(side)
    , m_evaluator(std::make_unique<AI::CTileEvaluator>(this))
{
    // A default-constructed iterator may not be compared with a map's end(), so each cursor starts
    // at the end of its own map.
    m_capturerCursor = m_capturers.end();
    m_assignmentCursor = m_assignments.end();
    m_cityTargetCursor = m_cityTargets.end();
}

CQSAIPlayer::~CQSAIPlayer()
{
    // The wait comes first because a running task works on the evaluator through a raw pointer.
    // Without a scheduler the evaluator is destroyed with the player instead.
    Shutdown();
    if (Threads::CTaskScheduler* scheduler = Threads::CTaskScheduler::GetInstance()) {
        scheduler->Post(new CEvaluatorDeletion(std::move(m_evaluator)), true);
    }
}

CPlayer* CQSAIPlayer::GetHumanPlayer() const
{
    if (m_human != nullptr) {
        return m_human;
    }
    const CGameWorld* world = CGameWorld::GetInstance();
    return world != nullptr ? world->FindPlayerByParty(0) : nullptr;
}

void CQSAIPlayer::SetEvaluationSeed(unsigned seed)
{
    m_evaluator->SetSeed(seed);
}

void CQSAIPlayer::OnGameStart()
{
    const CGameWorld* world = CGameWorld::GetInstance();
    if (world == nullptr || world->GetLevel() == nullptr || world->GetLevel()->GetGrid() == nullptr) {
        return;
    }
    m_evaluator->Init(world->GetLevel()->GetGrid());
    m_evaluator->ComputeAttackValues();
    if (world->GetCurrentPlayer() == this) {
        // A game saved during this turn replays it from the evaluation.
        m_nextActionTime = 0;
        StartEvaluation();
    }
}

void CQSAIPlayer::BeginTurn()
{
    CPlayer::BeginTurn();
    StartEvaluation();
    m_movingStack = nullptr;
    m_attackingStack = nullptr;
    m_nextActionTime = 0;
}

void CQSAIPlayer::EndTurn()
{
    CPlayer::EndTurn();
    // QueueMove refuses any id in this set, so emptying it lets the stacks be ordered again next
    // turn.
    m_orderedThisTurn.clear();
}

void CQSAIPlayer::StartEvaluation()
{
    // The task is posted by phase 0 once the turn-begin hooks and the
    // previous moves are over, so the worker reads a world at rest.
    m_evaluationPending = true;
    // Allows EndingTurn to send its command again for the new turn.
    m_endTurnSent = false;
    m_phase = Evaluating;
}

bool CQSAIPlayer::AnyStackActing() const
{
    std::vector<CUnitCommander*> stacks;
    // Null asks for the stacks of all players, so a human stack still finishing its actions delays
    // the evaluation too.
    AI::GetStacks(nullptr, stacks);
    for (const CUnitCommander* stack : stacks) {
        if (!stack->GetActions().empty()) {
            return true;
        }
    }
    return false;
}

// Blocks until the worker has finished, then drops the task. With no task it returns at once, so
// the destructor can call it again.
void CQSAIPlayer::Shutdown()
{
    if (m_task != nullptr) {
        m_task->WaitDone(Os::CEvent::Infinite);
        m_task.reset();
    }
}

void CQSAIPlayer::Update(int elapsedMs)
{
    static_cast<void>(elapsedMs);
    if (!IsActive()) {
        return;
    }
    switch (m_phase) {
    case Evaluating:
        if (m_evaluationPending) {
            if (AnyStackActing()) {
                return;
            }
            m_evaluationPending = false;
            Threads::CTaskScheduler* scheduler = Threads::CTaskScheduler::GetInstance();
            if (scheduler == nullptr) {
                m_evaluator->Evaluate(); // no workers (tests): inline
                m_phase = Preparing;
                return;
            }
            // m_task keeps the task alive while the worker runs it; it is released only after a
            // wait has reported it done.
            m_task = std::make_unique<Threads::CMethodNoReturnValueParameterTask0<AI::CTileEvaluator>>(
                m_evaluator.get(), &AI::CTileEvaluator::Evaluate);
            scheduler->Post(m_task.get(), false);
            return;
        }
        // A zero timeout only polls, so the frame isn't held up while the worker computes.
        if (m_task != nullptr && m_task->WaitDone(0)) {
            m_task.reset();
            m_phase = Preparing;
        }
        return;
    case Preparing:
        PrepareTurn();
        m_ownStackIndex = 0;
        m_phase = HandlingStacks;
        return;
    case HandlingStacks: HandleOwnStacks(); return;
    case AssigningCapturers: AssignCapturers(); return;
    case MergingStacks:
        MergeWeakStacks();
        m_phase = DefendingCities;
        return;
    case DefendingCities: DefendCities(); return;
    case ProtectingStacks: ProtectOwnStacks(); return;
    case PlanningAttacks: PlanAttacks(); return;
    case ExecutingAssignments: ExecuteAssignments(); return;
    case ExecutingCityTargets: ExecuteCityTargets(); return;
    case ExecutingMoves: ExecuteMoves(); return;
    case ExecutingAttacks: ExecuteAttacks(); return;
    case Buying:
        BuyUnits();
        m_phase = EndingTurn;
        return;
    case EndingTurn:
        // Once per turn: a mission ended by this turn's end keeps the
        // player active, and sending again would rerun the end handler.
        if (!m_endTurnSent) {
            // Set before sending, since the handler can run inside the call: if that led to this
            // player's next BeginTurn, setting the flag afterwards would undo the reset in
            // StartEvaluation and the new turn would never be ended.
            m_endTurnSent = true;
            ++m_counters.endTurnsSent;
            if (CGameWorld* world = CGameWorld::GetInstance()) {
                world->GetTurnCommand().SendEndTurn();
            }
        }
        return;
    default: return;
    }
}

void CQSAIPlayer::QueueMove(CUnitCommander* stack, const SReachableTile& record)
{
    // The insertion is the check: it fails when the id already has an order this turn, and the
    // first order stands.
    if (!m_orderedThisTurn.insert(stack->GetId()).second) {
        ++m_counters.secondOrdersRefused;
        return;
    }
    const CPlayer* human = GetHumanPlayer();
    bool watched = false;
    if (human != nullptr) {
        const CGridTile* tile = stack->GetMapTile();
        // One visible tile is enough, be it the starting tile or any step of the path. Without a
        // human player every move counts as unseen.
        watched = tile != nullptr && tile->GetVisibility(human) == CGridTile::Visible;
        for (const CGridTile* step : record.path) {
            watched = watched || step->GetVisibility(human) == CGridTile::Visible;
        }
    }
    if (watched) {
        if (record.destination != nullptr) {
            // The stack stays where it is until ExecuteMoves takes up the order, which is also
            // where the reservation is lifted.
            record.destination->SetReserved(true);
        }
        m_queuedMoves.push_back({stack, record});
        ++m_counters.movesQueued;
        return;
    }
    stack->StartMove(record, true);
    // An unseen mover attacks later, in ExecutingAttacks; a watched one does so in ExecuteMoves
    // right after arriving.
    m_queuedAttackers.push_back(stack);
    ++m_counters.movesInstant;
}

// Handles one stack over several calls: start its move, wait until its action list is empty, then
// let it use a skill and attack. The next order is taken only after that and once the pause is
// over.
void CQSAIPlayer::ExecuteMoves()
{
    if (m_movingStack != nullptr) {
        if (!m_movingStack->GetActions().empty()) {
            return;
        }
        CUnitCommander* stack = m_movingStack;
        m_movingStack = nullptr;
        if (stack->IsRemoved()) {
            return;
        }
        UseSkill(stack, false, false);
        bool startedNothing = false;
        const auto& members = stack->GetMembers();
        if (!members.empty() && members.front()->MayAttack()) {
            startedNothing = !Attack(stack, false, true);
        }
        // The pause is left out only when the front member may attack but Attack started nothing;
        // a stack that can't attack still gets one after its move.
        if (!startedNothing) {
            m_nextActionTime = Os::GetTickCount() + ActionPause;
        }
        return;
    }
    if (m_queuedMoves.empty()) {
        m_phase = ExecutingAttacks;
        return;
    }
    if (!Due(Os::GetTickCount(), m_nextActionTime)) {
        return;
    }
    SMoveOrder order = std::move(m_queuedMoves.back());
    m_queuedMoves.pop_back();
    if (order.record.destination != nullptr) {
        // Released before the checks below, so an order that is dropped leaves no tile reserved.
        order.record.destination->SetReserved(false);
    }
    if (order.stack->IsRemoved()) {
        return;
    }
    // A path planned from another tile would walk a straight line from
    // wherever the stack is now.
    const CGrid* grid = order.stack->GetLevel() != nullptr ? order.stack->GetLevel()->GetGrid() : nullptr;
    const CGridTile* from = order.stack->GetMapTile();
    if (order.record.path.empty() || grid == nullptr || !grid->AreNeighbors(from, order.record.path.front())) {
        ++m_counters.ordersDropped;
        return;
    }
    m_movingStack = order.stack;
    m_movingStack->StartMove(order.record, false);
}

// Choosing an attacker and letting it act take separate calls. Attack is tried only if UseSkill
// did nothing, and the pause follows only if one of them succeeded, so idle stacks cost no waiting
// time.
void CQSAIPlayer::ExecuteAttacks()
{
    if (m_attackingStack != nullptr) {
        CUnitCommander* stack = m_attackingStack;
        m_attackingStack = nullptr;
        if (!stack->IsRemoved() && (UseSkill(stack, false, true) || Attack(stack, false, true))) {
            m_nextActionTime = Os::GetTickCount() + ActionPause;
        }
        return;
    }
    if (m_queuedAttackers.empty()) {
        m_phase = Buying;
        return;
    }
    if (Due(Os::GetTickCount(), m_nextActionTime)) {
        m_attackingStack = m_queuedAttackers.back();
        m_queuedAttackers.pop_back();
    }
}

// Stays squared, so limits compared with it must be squared too. Subtracting 0.5 before ceil
// rounds to the nearest integer with halves going down: 12.5 gives 12, 12.75 gives 13. Height is
// ignored.
int CQSAIPlayer::ViewDistance(const CUnitCommander& a, const CUnitCommander& b)
{
    const CVector3 p = a.GetPosition();
    const CVector3 q = b.GetPosition();
    const float dx = p.x - q.x;
    const float dy = p.y - q.y;
    return static_cast<int>(std::ceil(dx * dx + dy * dy - 0.5f));
}

// Measured in tiles and not squared, unlike ViewDistance: from (2,3) to (5,7) it is 5.
float CQSAIPlayer::TileDistance(const CGridTile& a, const CGridTile& b)
{
    const float dc = static_cast<float>(a.GetColumn() - b.GetColumn());
    const float dr = static_cast<float>(a.GetRow() - b.GetRow());
    return std::sqrt(dc * dc + dr * dr);
}

bool CQSAIPlayer::IsRemovedOrGone(const CUnitCommander* stack) const
{
    return stack == nullptr || stack->IsRemoved();
}

void CQSAIPlayer::AddFreeStack(CUnitCommander* stack)
{
    m_freeStacks.push_back(stack);
}

// Fills the gap with the last entry, so the order changes: removing A from A, B, C leaves C, B. An
// index into the list may then mean another stack. A stack not in the list changes nothing.
void CQSAIPlayer::RemoveFreeStack(CUnitCommander* stack)
{
    for (std::size_t i = 0; i < m_freeStacks.size(); ++i) {
        if (m_freeStacks[i] == stack) {
            m_freeStacks[i] = m_freeStacks.back();
            m_freeStacks.pop_back();
            return;
        }
    }
}

void CQSAIPlayer::Assign(CUnitCommander* stack, int target, int radius)
{
    // insert leaves an existing entry alone, so a stack's first assignment holds until it is
    // erased from the map.
    m_assignments.insert({stack->GetId(), {target, radius}});
}

} // namespace Korvath::Game
