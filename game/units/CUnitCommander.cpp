/*
 * Runs one stack of unit members: its fuel and move points, its queue of actions, its place on a
 * tile or in a container, and its end. Round, turn and update calls go to the action at the front
 * of the queue, with the stack's own counters kept around them. A stack that loses its last member
 * removes itself, which is how a merge ends the emptied one. Remove does its work once, guarded by
 * m_removing, and other methods read that flag to stay quiet meanwhile. EnterContainer and
 * LeaveContainer keep container, tile and level in step.
 */
#include "game/units/CUnitCommander.h"

#include "engine/archive/CArchive.h"
#include "engine/audio/CAudioNode.h"
#include "engine/os/Ticks.h"
#include "game/prototypes/CPrototypeTerrain.h"
#include "game/prototypes/CPrototypeUnit.h"
#include "game/units/CAction.h"
#include "game/units/CContainer.h"
#include "game/units/CSpecialSkill.h"
#include "game/units/CUnitMember.h"
#include "game/units/CWeapon.h"
#include "game/units/IUnitServices.h"
#include "game/units/IUnitView.h"
#include "game/units/RuleRound.h"
#include "game/units/UnitEvents.h"
#include "game/units/movement/CMoveAction.h"
#include "game/world/CGrid.h"
#include "game/world/CGridTile.h"
#include "game/world/level/CLevel.h"

#include <algorithm>

namespace Korvath::Game {

// m_unplacedView owns the view until PlaceOnMap hands it to the level, while m_view only points at
// it. Members are initialised in the order the class declares them, so m_unplacedView has to be
// declared before m_view.
CUnitCommander::CUnitCommander(const Prototypes::CPrototypeUnit* prototype, CPlayer* owner)
    : CGameObject(TypeUnitCommander)
    , m_fuel(prototype->GetFuel())
    , m_movePoints(prototype->GetRange())
    , m_attackPreparation(prototype->GetAttackPreparationTime())
    , m_prototype(prototype)
    , m_owner(owner)
    , m_unplacedView(GetUnitServices().CreateView(*this))
    , m_view(m_unplacedView.get())
    , m_soundNode(new AudioHelper::CAudioNode())
{
    m_view->AddChild(m_soundNode, true);
}

CUnitCommander::~CUnitCommander() = default;

bool CUnitCommander::UsesFuel() const
{
    // A prototype value of 0 still counts as using fuel; only a negative one means that none is
    // needed.
    return m_prototype->GetFuel() >= 0;
}

void CUnitCommander::ClampFuel()
{
    // A fuel-using stack must never reach -1, which means unlimited fuel.
    if (UsesFuel() && m_fuel < 0) {
        m_fuel = 0;
    }
}

// Drops the front action when its hook returns true. The hook may itself empty the queue, for
// instance by removing this stack, so the action is popped only while it is still the front one.
template <class THook>
void CUnitCommander::RunFrontAction(THook&& hook)
{
    if (m_actions.empty()) {
        return;
    }
    CAction* front = m_actions.front().get();
    if (hook(*front) && !m_actions.empty() && m_actions.front().get() == front) {
        m_actions.pop_front();
    }
}

void CUnitCommander::OnRoundBegin()
{
    // Refilled before the action runs, so the action already sees the new round's points.
    m_movePoints = m_movementBlocked > 0 ? 0.0f : m_prototype->GetRange();
    RunFrontAction([](CAction& action) { return action.OnRoundBegin(); });
    for (CUnitMember* member : m_members) {
        member->OnRoundBegin();
    }
}

void CUnitCommander::OnTurnBegin()
{
    RunFrontAction([](CAction& action) { return action.OnTurnBegin(); });
    // Catches a block that began during the round. Lifting the block gives nothing back here; the
    // points return at the next OnRoundBegin.
    if (m_movementBlocked > 0) {
        m_movePoints = 0.0f;
    }
}

void CUnitCommander::Update(int elapsedMs)
{
    RunFrontAction([elapsedMs](CAction& action) { return action.Update(elapsedMs); });
    RunDeferredActions();
}

void CUnitCommander::OnTurnEnd()
{
    // A running move finishes here, before the level clears reservations
    // and before the opponent's evaluation reads the map.
    RunFrontAction([](CAction& action) { return action.OnTurnEnd(); });
    if (m_movePreparation > 0) {
        --m_movePreparation;
    }
    if (m_attackPreparation > 0) {
        --m_attackPreparation;
    }
    // Cargo has no tile and burns nothing, while a capturer holds the carrier's tile and does
    // burn. With 3 fuel and an idle cost of 4 the result is -1, which ClampFuel turns into 0.
    if (m_tile != nullptr && UsesFuel() && m_tile->GetTerrain() != nullptr) {
        m_fuel -= m_tile->GetTerrain()->GetCosts(m_prototype->GetUnitType()).fuelIdle;
        ClampFuel();
    }
    // Stacks that use no fuel never run dry.
    if (UsesFuel() && m_fuel <= 0 && m_container == nullptr &&
        m_prototype->HasDestructionCondition(Prototypes::CPrototypeUnit::ConditionOutOfFuel)) {
        // Stacks in a container, cargo and capturers alike, are spared. If the action above has
        // already removed the stack, this call returns at once.
        Remove();
    }
}

void CUnitCommander::OnRoundEnd()
{
    RunFrontAction([](CAction& action) { return action.OnRoundEnd(); });
}

void CUnitCommander::RunDeferredActions()
{
    if (m_removing) {
        return;
    }
    const std::uint32_t now = Os::GetTickCount();
    std::size_t i = 0;
    // A voice may end the stack's game; what is left then stays unrun.
    while (i < m_deferred.size() && !m_removing) {
        if (m_deferred[i].due < now) {
            // Taken out of the list before it runs, because Execute may add actions and so move
            // the vector's storage. The last entry fills the gap and i stays, so that entry is
            // tested next; actions need not run in the order they were added.
            std::unique_ptr<Service::CDeferredAction> action = std::move(m_deferred[i].action);
            m_deferred[i] = std::move(m_deferred.back());
            m_deferred.pop_back();
            action->Execute();
        } else {
            ++i;
        }
    }
}

void CUnitCommander::AddDeferredAction(std::uint32_t due, std::unique_ptr<Service::CDeferredAction> action)
{
    m_deferred.push_back({due, std::move(action)});
}

void CUnitCommander::PlaySound(std::string path, bool loop)
{
    if (!path.empty() && !m_removing) {
        GetUnitServices().PlaySound(*m_soundNode, path, loop);
    }
}

int CUnitCommander::GetTotalHitPoints() const
{
    int total = 0;
    for (const CUnitMember* member : m_members) {
        total += member->GetHitPoints();
    }
    return total;
}

void CUnitCommander::ShowStackSize()
{
    m_view->SetStackSize(static_cast<int>(m_members.size()));
}

CUnitCommander* CUnitCommander::GetCarrier() const
{
    return m_container != nullptr ? m_container->GetCarrier() : nullptr;
}

void CUnitCommander::ShowMissionTarget(bool shown)
{
    if (!m_removing) {
        m_view->ShowQuestTarget(shown);
    }
}

CGridTile* CUnitCommander::GetMapTile() const
{
    const CUnitCommander* stack = this;
    // Bounded: a carrier chain cannot be longer than the stacks in play.
    for (int depth = 0; depth < 64 && stack != nullptr; ++depth) {
        // A stack's own tile comes first, so a capturer reports the tile it holds. Cargo of a
        // carrier that is itself loaded climbs two steps, to the outer carrier's tile.
        if (stack->m_tile != nullptr || stack->m_container == nullptr) {
            return stack->m_tile;
        }
        stack = stack->m_container->GetCarrier();
    }
    return nullptr;
}

// Climbs like GetMapTile but gives the stack, and never null: if a container has no carrier, the
// last stack reached is the answer.
CUnitCommander* CUnitCommander::GetOutermostStack()
{
    CUnitCommander* stack = this;
    for (int depth = 0; depth < 64 && stack->m_tile == nullptr && stack->m_container != nullptr; ++depth) {
        CUnitCommander* carrier = stack->m_container->GetCarrier();
        if (carrier == nullptr) {
            break;
        }
        stack = carrier;
    }
    return stack;
}

// Either stack may ask, the answer is the same. With a limit of 5, stacks of 3 and 2 merge, while
// 3 and 3 do not.
bool CUnitCommander::CanMergeWith(const CUnitCommander& other) const
{
    return &other != this && other.m_prototype == m_prototype && other.m_owner == m_owner &&
           m_prototype->GetMaxStackSize() >= static_cast<int>(m_members.size() + other.m_members.size());
}

void CUnitCommander::MergeInto(CUnitCommander* destination)
{
    if (destination == nullptr || destination == this) {
        return;
    }
    // A plain average that ignores the member counts: 8 and 5 give 6. Two unlimited stacks at -1
    // stay at -1.
    destination->m_fuel = (destination->m_fuel + m_fuel) / 2;
    m_fuel = 0;
    // The smaller value, so merging cannot give movement back to a stack that has spent it.
    destination->m_movePoints = std::min(destination->m_movePoints, m_movePoints);
    while (!m_members.empty()) {
        CUnitMember* member = m_members.front();
        // Must come before AddMember, which does not detach the member from its old stack. Taking
        // the last member makes this stack remove itself, so callers must not go on using it as a
        // live one.
        RemoveMember(member);
        destination->AddMember(member);
    }
    destination->AverageAmmunition();
}

void CUnitCommander::AverageAmmunition()
{
    if (m_members.empty()) {
        return;
    }
    const std::size_t slots = m_members.front()->GetWeapons().size();
    const float count = static_cast<float>(m_members.size());
    for (std::size_t slot = 0; slot < slots; ++slot) {
        int sum = 0;
        for (const CUnitMember* member : m_members) {
            if (const CWeapon* weapon = member->GetWeapon(static_cast<int>(slot))) {
                sum += weapon->GetAmmunition();
            }
        }
        // The sum is divided by all members, also those without a weapon in this slot. Counts of
        // 4, 4 and 1 become 3 each.
        const int share = RuleRound(static_cast<float>(sum) / count);
        for (const CUnitMember* member : m_members) {
            if (CWeapon* weapon = member->GetWeapon(static_cast<int>(slot))) {
                weapon->SetAmmunition(share);
            }
        }
    }
}

void CUnitCommander::AddMember(CUnitMember* member)
{
    member->SetStack(this);
    m_members.push_back(member);
    ShowStackSize();
}

void CUnitCommander::RemoveMember(CUnitMember* member)
{
    const auto found = std::find(m_members.begin(), m_members.end(), member);
    if (found == m_members.end()) {
        return;
    }
    if (m_fuel > 0) {
        // The leaving member takes an equal share while it is still counted: 10 fuel and 3 members
        // give 3, so 7 stay. Unlimited fuel at -1 is not touched.
        m_fuel -= static_cast<int>(static_cast<unsigned>(m_fuel) / static_cast<unsigned>(m_members.size()));
    }
    m_members.erase(found);
    if (member->GetStack() == this) {
        member->SetStack(nullptr);
    }
    if (m_removing) {
        return;
    }
    if (m_members.empty()) {
        Remove();
    } else {
        ShowStackSize();
    }
}

void CUnitCommander::Remove()
{
    if (m_removing) {
        return;
    }
    // Set before the rest, because the steps below can lead back here, and the second call has to
    // return.
    m_removing = true;
    ClearActions();
    if (m_level != nullptr) {
        m_level->UnregisterUnit(this);
    }
    // Each skill is dropped whether or not it still matches this stack, so
    // a skill that targets a tile the stack has left cannot stall the loop.
    while (!m_affectingSkills.empty()) {
        CSpecialSkill* skill = m_affectingSkills.front();
        // Null: a reference a damaged save left unresolved.
        if (skill != nullptr) {
            skill->RemoveTarget(m_tile, this);
        }
        // Looked up again, since RemoveTarget may already have taken the skill off the list
        // through SetAffectingSkill.
        const auto found = std::find(m_affectingSkills.begin(), m_affectingSkills.end(), skill);
        if (found != m_affectingSkills.end()) {
            m_affectingSkills.erase(found);
        }
    }
    while (!m_members.empty()) {
        CUnitMember* member = m_members.front();
        if (member != nullptr) {
            member->Remove();
        }
        // A member already removed elsewhere (or never resolved) leaves the
        // list here.
        if (!m_members.empty() && m_members.front() == member) {
            m_members.erase(m_members.begin());
        }
    }
    // A capturer holds the carrier's tile, so the tile is cleared only if this stack is the unit
    // it names.
    if (m_tile != nullptr && m_tile->GetUnit() == this) {
        m_tile->SetUnit(nullptr);
    }
    m_tile = nullptr;
    if (m_container != nullptr) {
        // Comes back as LeaveContainer, which with m_removing set only clears m_container and puts
        // nothing on the map.
        m_container->Unload(this);
        m_container = nullptr;
    }
    UpdateVisibility(nullptr, 1.0f);
    m_view->OnStackRemoved();
    CGameObject::Remove();
}

void CUnitCommander::SetOwner(CPlayer* owner)
{
    if (owner == m_owner) {
        return;
    }
    // Runs under the old owner and the call below under the new one, so the assignment has to stay
    // between them.
    UpdateVisibility(nullptr, 1.0f);
    m_owner = owner;
    UpdateVisibility(m_tile, 1.0f);
}

void CUnitCommander::SetHidden(bool hidden)
{
    m_hidden = hidden;
    UnitEvents::PostHiddenChanged(this, hidden);
}

bool CUnitCommander::CanLoadUnit(const CUnitCommander& stack) const
{
    if (m_prototype->GetContainerRules() == nullptr) {
        return false;
    }
    return std::any_of(m_members.begin(), m_members.end(), [&](const CUnitMember* member) {
        return member->GetContainer() != nullptr && member->GetContainer()->CanLoad(stack);
    });
}

void CUnitCommander::LoadInto(CUnitCommander* stack)
{
    for (CUnitMember* member : m_members) {
        CContainer* hold = member->GetContainer();
        if (hold != nullptr && hold->CanLoad(*stack)) {
            // Set before Load, because a merge in there keeps the smaller move points of the two.
            // Load cannot refuse after CanLoad: there is either room or a partner to merge with.
            stack->SetMovePoints(0.0f);
            hold->Load(stack);
            return;
        }
    }
}

bool CUnitCommander::CanBeCapturedBy(const CUnitCommander& saboteur) const
{
    return m_prototype->GetContainerRules() != nullptr && saboteur.m_owner != m_owner && m_members.size() == 1 &&
           m_members.front()->GetContainer() != nullptr && m_members.front()->GetContainer()->CanBeCapturedBy(saboteur);
}

// This stack is the capturer and the argument its target. Only the hold's existence is checked
// here, not the sides or the rules, so CanBeCapturedBy has to be asked first.
void CUnitCommander::StartCapture(CUnitCommander* carrier)
{
    if (carrier == nullptr || carrier->m_members.empty() || carrier->m_members.front()->GetContainer() == nullptr) {
        return;
    }
    carrier->m_members.front()->GetContainer()->StartCapture(this);
}

void CUnitCommander::EnterContainer(CContainer* container)
{
    m_container = container;
    if (m_tile != nullptr && m_tile->GetUnit() == this) {
        m_tile->SetUnit(nullptr);
    }
    EnterTile(nullptr);
    if (m_level != nullptr) {
        m_level->RemoveUnit(this);
    }
}

void CUnitCommander::LeaveContainer()
{
    if (!m_removing) {
        // The carrier's tile now: a capturer still holds the tile where its
        // capture began, and the carrier may have moved since.
        CUnitCommander* carrier = m_container != nullptr ? m_container->GetCarrier() : nullptr;
        CUnitCommander* outermost = carrier != nullptr ? carrier->GetOutermostStack() : GetOutermostStack();
        CGridTile* tile = outermost->GetTile();
        SetPosition(outermost->GetPosition());
        // Free: the stack had no tile of its own while inside.
        EnterTile(nullptr);
        EnterTile(tile);
        // The leave event still names the carrier.
        if (m_level != nullptr) {
            m_level->AddUnit(this);
        }
    }
    // Cleared last, because the carrier is looked up through it above.
    m_container = nullptr;
}

void CUnitCommander::ClearActions()
{
    // Moved out first: a cancelled action may not touch the queue it leaves.
    std::deque<std::unique_ptr<CAction>> actions;
    // The actions are cancelled while the queue is already empty, and destroyed only after the
    // last one is cancelled.
    actions.swap(m_actions);
    for (auto& action : actions) {
        action->Cancel();
    }
}

void CUnitCommander::SetAffectingSkill(CSpecialSkill* skill, bool add)
{
    if (add) {
        m_affectingSkills.push_back(skill);
        return;
    }
    // Adding does not look for duplicates, and one call here takes away only the first match.
    const auto found = std::find(m_affectingSkills.begin(), m_affectingSkills.end(), skill);
    if (found != m_affectingSkills.end()) {
        m_affectingSkills.erase(found);
    }
}

bool CUnitCommander::IsAffectedBySkillNamed(const std::string& name) const
{
    return std::any_of(m_affectingSkills.begin(), m_affectingSkills.end(),
                       [&](const CSpecialSkill* skill) { return skill->GetName() == name; });
}

void CUnitCommander::RefreshSkillTargets()
{
    if (m_container != nullptr || m_members.empty()) {
        return;
    }
    for (const auto& skill : m_members.front()->GetSkills()) {
        if (skill->CanActivate()) {
            skill->RefreshTargetTiles();
        }
    }
}

bool CUnitCommander::PlaceOnMap(CLevel* level, bool keepOffTile)
{
    m_level = level;
    // Hands the view over to the level, so this can be done once per stack. The position must be
    // set before, as it picks the tile.
    level->RegisterUnit(this, std::move(m_unplacedView));
    const CVector3 position = GetPosition();
    CGridTile* tile = level->GetGrid()->GetTileAtPoint(position.x, position.y);
    if (keepOffTile) {
        return true;
    }
    if (tile == nullptr) {
        return false;
    }
    CUnitCommander* occupant = tile->GetUnit();
    if (occupant == nullptr) {
        SetTile(tile);
        return true;
    }
    if (occupant->CanLoadUnit(*this)) {
        occupant->LoadInto(this);
        return true;
    }
    // Tried only after loading has failed. A merge also answers true, though this stack has
    // removed itself by then.
    if (CanMergeWith(*occupant)) {
        MergeInto(occupant);
        return true;
    }
    // The stack is registered with the level by now but has been given no tile, which the caller
    // has to deal with.
    return false;
}

} // namespace Korvath::Game
