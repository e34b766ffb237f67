/*
 * Keeps the stacks loaded into one unit member's hold and the enemy stack that is capturing it.
 * Load and Unload change the list and tell the stack through EnterContainer and LeaveContainer, so
 * both sides agree on who is inside. A capture runs from StartCapture through repeated
 * UpdateCapture calls to CaptureSucceeds, or ends early in AbortCapture. The capturer is held
 * apart from the cargo list and joins it only on success. Removing a stack calls back into Unload,
 * so the list changes while cargo is being removed.
 */
#include "game/units/CContainer.h"

#include "engine/archive/CArchive.h"
#include "engine/localization/CLocalizationManager.h"
#include "engine/os/Random.h"
#include "engine/rendering/math/CColor.h"
#include "game/prototypes/CPrototypeUnit.h"
#include "game/units/CSpecialSkill.h"
#include "game/units/CUnitCommander.h"
#include "game/units/CUnitMember.h"
#include "game/units/IUnitServices.h"
#include "game/units/IUnitView.h"
#include "game/units/movement/SReachableTile.h"
#include "game/world/CPlayer.h"

#include <algorithm>
#include <string>

namespace Korvath::Game {

namespace {

// The voice for the stack's party and unit type on its sound node.
void PlayVoice(CUnitCommander& stack, const std::string& voice)
{
    const int party = stack.GetOwner() != nullptr ? stack.GetOwner()->GetSide() : 0;
    stack.PlaySound(GetUnitServices().GetVoiceSample(party, stack.GetPrototype()->GetUnitTypeName(), voice), false);
}

} // namespace

CContainer::CContainer(const Prototypes::SContainerRules* rules, CUnitMember* owner)
    : m_rules(rules)
    , m_owner(owner)
{}

CUnitCommander* CContainer::GetCarrier() const
{
    return m_owner->GetStack();
}

int CContainer::GetFreeCapacity() const
{
    // The cast keeps the subtraction signed: capacity 2 with 3 stacks gives -1 instead of wrapping
    // to a huge number. The capturer takes no place.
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
    // A full hold can still take a stack that merges with one already loaded. canEnter is not
    // asked then, since merge partners share one prototype.
    if (GetFreeCapacity() <= 0) {
        return std::any_of(m_stacks.begin(), m_stacks.end(), [&](const CUnitCommander* loaded) {
            return loaded != nullptr && loaded->CanMergeWith(stack);
        });
    }
    return m_rules->canEnter.Get(stack.GetPrototype()->GetUnitType());
}

bool CContainer::Load(CUnitCommander* stack)
{
    // The loaded partner is merged into the newcomer, not the other way round, so the caller's
    // stack survives and is the one listed. With capacity 2 and 2 loaded, the partner's removal
    // leaves 1 and the newcomer makes it 2 again.
    const auto partner = std::find_if(m_stacks.begin(), m_stacks.end(), [&](const CUnitCommander* loaded) {
        return loaded != nullptr && loaded->CanMergeWith(*stack);
    });
    if (partner == m_stacks.end() && GetFreeCapacity() <= 0) {
        return false;
    }
    if (partner != m_stacks.end()) {
        // The emptied partner removes itself, and its removal unloads it.
        (*partner)->MergeInto(stack);
    }
    m_stacks.push_back(stack);
    stack->EnterContainer(this);
    return true;
}

void CContainer::Unload(CUnitCommander* stack)
{
    if (stack == nullptr) {
        return;
    }
    // The capturer is not in m_stacks, so it is looked for first. In both cases the container
    // forgets the stack before LeaveContainer runs.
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
    RemoveCargo();
    m_stacks.clear();
    if (m_capturer != nullptr) {
        CUnitCommander* capturer = m_capturer;
        capturer->Remove();
        m_capturer = nullptr;
    }
}

void CContainer::RemoveCargo()
{
    // A copy: each removal unloads its stack from the list. A reference that
    // a damaged save left unresolved is null and skipped.
    const std::vector<CUnitCommander*> cargo = m_stacks;
    for (CUnitCommander* stack : cargo) {
        if (stack != nullptr) {
            stack->Remove();
        }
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
    // EnterContainer takes the stack off its tile, so the carrier's tile is given to it only
    // afterwards; the other order would leave it on none.
    stack->EnterContainer(this);
    StandOnCarrierTile(*stack);
    // Three loaded stacks give 6; an empty hold gives 0 and falls at the first UpdateCapture. A
    // member's skill replaces this value: a parameter of 1.5 gives 3. With several such members
    // the last one counts.
    m_captureCountdown = 2 * static_cast<int>(m_stacks.size());
    for (CUnitMember* member : stack->GetMembers()) {
        if (const CSpecialSkill* skill = member->FindSkill("capture_container")) {
            m_captureCountdown = static_cast<int>(2.0f * skill->GetParameter("rounds_until_capture"));
        }
    }
}

void CContainer::UpdateCapture()
{
    if (m_capturer == nullptr) {
        return;
    }
    // The call that reaches 0 does not capture yet: a countdown of 2 goes to 1, then to 0, and the
    // third call succeeds.
    if (m_captureCountdown > 0) {
        --m_captureCountdown;
        return;
    }
    CaptureSucceeds();
}

void CContainer::CaptureSucceeds()
{
    CUnitCommander* capturer = m_capturer;
    CUnitCommander* carrier = GetCarrier();
    ShowText(L"ID_CAPTURE_SUCCESS", true);
    if (carrier != nullptr) {
        carrier->SetOwner(capturer->GetOwner());
    }
    PlayVoice(*capturer, "operation_success");
    RemoveCargo();
    // Also drops null entries that RemoveCargo skipped. With m_capturer cleared next, a later
    // Unload finds this stack in the list like other cargo.
    m_stacks.assign(1, capturer);
    m_capturer = nullptr;
    // Ordinary cargo from now on: no tile of its own.
    capturer->SetTile(nullptr);
}

void CContainer::AbortCapture()
{
    CUnitCommander* capturer = m_capturer;
    if (capturer == nullptr) {
        return;
    }
    // For rolls of 0 to 99, the values 71 to 99 kill the capturer: 29 cases of 100.
    if (Os::Rand() % 100 > 70) {
        ShowText(L"ID_CAPTURE_FAILED_SABOTEUR_DIED", false);
        capturer->Remove();
        m_capturer = nullptr;
        return;
    }
    // The carrier may have moved since the capture began, and the escape has to start from where
    // it is now.
    StandOnCarrierTile(*capturer);
    std::vector<SReachableTile> reachable;
    capturer->ComputeReachableTiles(reachable);
    if (reachable.empty()) {
        ShowText(L"ID_CAPTURE_FAILED_SABOTEUR_DIED", false);
        capturer->Remove();
        m_capturer = nullptr;
        return;
    }
    ShowText(L"ID_CAPTURE_FAILED_SABOTEUR_SURVIVED", false);
    const SReachableTile escape = reachable[static_cast<std::size_t>(Os::Rand()) % reachable.size()];
    // Puts the stack back on the map and clears m_capturer; the move can start only after that.
    Unload(capturer);
    capturer->StartMove(escape, false);
    PlayVoice(*capturer, "capture_failed");
}

void CContainer::StandOnCarrierTile(CUnitCommander& stack) const
{
    // The carrier's tile now, without moving costs: the stack drops the tile
    // it held first. It keeps its sight from there.
    stack.EnterTile(nullptr);
    stack.EnterTile(GetCarrier()->GetMapTile());
}

void CContainer::ShowText(const wchar_t* key, bool success) const
{
    CUnitCommander* carrier = GetCarrier();
    if (carrier == nullptr) {
        return;
    }
    const std::string text = Localization::CLocalizationManager::GetInstance().GetText(key);
    const CColor colour = success ? CColor(0.0f, 1.0f, 0.0f, 1.0f) : CColor(1.0f, 0.0f, 0.0f, 1.0f);
    carrier->GetView()->AddFloatingText(text, colour, 0, success, 1.0f);
}

void CContainer::Serialize(CArchive& archive)
{
    // The order of these calls is the order of the saved data. Rules and owner are not stored, as
    // the constructor supplies them.
    archive.SerializeCommanderRefList(m_stacks);
    archive.SerializeCommanderRef(m_capturer);
    archive.SerializeInt(m_captureCountdown);
}

} // namespace Korvath::Game
