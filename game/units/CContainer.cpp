#include "game/units/CContainer.h"

#include "engine/archive/CArchive.h"
#include "game/prototypes/CPrototypeUnit.h"
#include "game/units/CSpecialSkill.h"
#include "game/units/CUnitCommander.h"
#include "game/units/CUnitMember.h"

#include <algorithm>

namespace Korvath::Game {

CContainer::CContainer(const Prototypes::SContainerRules* rules, CUnitMember* owner)
    : m_rules(rules)
    , m_owner(owner)
{
}

CUnitCommander* CContainer::GetCarrier() const
{
    return m_owner->GetStack();
}

int CContainer::GetFreeCapacity() const
{
    return m_rules->capacity - static_cast<int>(m_stacks.size());
}

int CContainer::IndexOf(const CUnitCommander* stack) const
{
    const auto found = std::find(m_stacks.begin(), m_stacks.end(), stack);
    return found == m_stacks.end() ? -1 : static_cast<int>(found - m_stacks.begin());
}

bool CContainer::CanLoad(const CUnitCommander& stack) const
{
    const CUnitCommander* carrier = GetCarrier();
    if (carrier == nullptr || stack.GetOwner() != carrier->GetOwner() || carrier->GetContainerBlocked() > 0) {
        return false;
    }
    if (GetFreeCapacity() <= 0) {
        return std::any_of(m_stacks.begin(), m_stacks.end(),
                           [&](const CUnitCommander* loaded) { return loaded->CanMergeWith(stack); });
    }
    return m_rules->canEnter.Get(stack.GetPrototype()->GetUnitType());
}

void CContainer::Load(CUnitCommander* stack)
{
    const auto partner = std::find_if(m_stacks.begin(), m_stacks.end(),
                                      [&](const CUnitCommander* loaded) { return loaded->CanMergeWith(*stack); });
    if (partner != m_stacks.end()) {
        // The emptied partner removes itself, and its removal unloads it.
        (*partner)->MergeInto(stack);
    }
    if (GetFreeCapacity() <= 0 && !m_stacks.empty()) {
        m_stacks.back()->Remove();
    }
    m_stacks.push_back(stack);
    stack->EnterContainer(this);
}

void CContainer::Unload(CUnitCommander* stack)
{
    if (stack == nullptr) {
        return;
    }
    if (stack == m_capturer) {
        m_capturer = nullptr;
        stack->LeaveContainer();
        return;
    }
    const auto found = std::find(m_stacks.begin(), m_stacks.end(), stack);
    if (found == m_stacks.end()) {
        return;
    }
    m_stacks.erase(found);
    stack->LeaveContainer();
}

void CContainer::RemoveAll()
{
    while (!m_stacks.empty()) {
        CUnitCommander* first = m_stacks.front();
        first->Remove();
        // A stack whose removal did not unload it must not stop the loop.
        if (!m_stacks.empty() && m_stacks.front() == first) {
            m_stacks.erase(m_stacks.begin());
        }
    }
    if (m_capturer != nullptr) {
        CUnitCommander* capturer = m_capturer;
        capturer->Remove();
        m_capturer = nullptr;
    }
}

bool CContainer::CanBeCapturedBy(const CUnitCommander& stack) const
{
    const CUnitCommander* carrier = GetCarrier();
    if (carrier == nullptr || carrier->GetOwner() == stack.GetOwner() || m_capturer != nullptr) {
        return false;
    }
    return m_rules->canBeCaptured.Get(stack.GetPrototype()->GetUnitType());
}

void CContainer::StartCapture(CUnitCommander* stack)
{
    m_capturer = stack;
    stack->EnterContainer(this);
    // Free: the stack has no tile once inside; it keeps its sight from there.
    stack->EnterTile(GetCarrier()->GetMapTile());
    m_captureCountdown = 2 * static_cast<int>(m_stacks.size());
    for (CUnitMember* member : stack->GetMembers()) {
        if (const CSpecialSkill* skill = member->FindSkill("capture_container")) {
            m_captureCountdown = static_cast<int>(2.0f * skill->GetParameter("rounds_until_capture"));
        }
    }
}

void CContainer::Serialize(CArchive& archive)
{
    archive.SerializeCommanderRefList(m_stacks);
    archive.SerializeCommanderRef(m_capturer);
    archive.SerializeInt(m_captureCountdown);
}

} // namespace Korvath::Game
