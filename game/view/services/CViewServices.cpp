/*
 * Connects the game logic to the drawn world by registering one object for four service interfaces
 * while it lives. Calls that make views, markers, effects or the level picture hold the renderer's
 * resource lock until the result is built. Unit effects go to the stack's view, and bridge calls
 * are passed to m_bridges.
 */
#include "game/view/services/CViewServices.h"

#include "engine/audio/CAudioNode.h"
#include "engine/rendering/CRenderer.h"
#include "game/units/CUnitCommander.h"
#include "game/view/effects/CEffect.h"
#include "game/view/effects/Effects.h"
#include "game/view/level/CLevelPresentation.h"
#include "game/view/objects/CViewObjectBridge.h"
#include "game/view/objects/CViewObjectUnit.h"
#include "game/view/services/CQuestMarker.h"
#include "game/view/voice/CVoiceFeedback.h"

namespace Korvath::Game {

namespace {

// Gives null when the stack has no view or one of another class; both callers then do nothing.
CViewObjectUnit* RealView(CUnitCommander& stack)
{
    return dynamic_cast<CViewObjectUnit*>(stack.GetView());
}

} // namespace

CViewServices::CViewServices(Rendering::CRenderer* renderer, int screenWidth, int screenHeight)
    : m_renderer(renderer)
    , m_screenWidth(screenWidth)
    , m_screenHeight(screenHeight)
    , m_bridges(nullptr)
{
    SetUnitServices(this);
    SetMapObjectViews(this);
    SetSkillServices(this);
    SetLevelPresentationFactory(this);
}

// Clears the registrations in reverse order. It does so whoever is registered, so two instances
// must not overlap in time.
CViewServices::~CViewServices()
{
    SetLevelPresentationFactory(nullptr);
    SetSkillServices(nullptr);
    SetMapObjectViews(nullptr);
    SetUnitServices(nullptr);
}

std::unique_ptr<IUnitView> CViewServices::CreateView(CUnitCommander& stack)
{
    // The game-building worker makes views too: resources stay plain data
    // until the main thread draws them.
    const auto lock = m_renderer->LockResources();
    return std::make_unique<CViewObjectUnit>(stack, m_renderer);
}

void CViewServices::PlaySound(AudioHelper::CAudioNode& soundNode, const std::string& path, bool loop)
{
    soundNode.PlaySound(path, loop);
}

std::string CViewServices::GetVoiceSample(int party, const std::string& unitType, const std::string& voice)
{
    const CVoiceFeedback* voices = CVoiceFeedback::GetInstance();
    return voices != nullptr ? voices->GetSample(party, unitType, voice) : std::string();
}

std::unique_ptr<IBridgeView> CViewServices::CreateBridgeView(CBridge& bridge)
{
    const auto lock = m_renderer->LockResources();
    return std::make_unique<CViewObjectBridge>(bridge, m_renderer);
}

// CQuestMarker uses its effect unchecked, so a failed effect yields a null marker instead of an
// empty one.
std::unique_ptr<IQuestMarker> CViewServices::CreateQuestMarker()
{
    const auto lock = m_renderer->LockResources();
    std::unique_ptr<CEffect> effect = CreateEffect("quest_target", m_renderer);
    return effect != nullptr ? std::make_unique<CQuestMarker>(std::move(effect)) : nullptr;
}

std::uint64_t CViewServices::AttachUnitEffect(CUnitCommander& stack, const std::string& effect)
{
    CViewObjectUnit* view = RealView(stack);
    if (view == nullptr) {
        return 0;
    }
    const auto lock = m_renderer->LockResources();
    // Start tick 0 makes the effect due on the view's next update, at the unit's own position. The
    // last argument removes it when the wreck replaces the unit.
    return view->AttachEffect(effect, -1, 0, 0.0f, 0.0f, 0.0f, true);
}

void CViewServices::DetachUnitEffect(CUnitCommander& stack, std::uint64_t handle)
{
    // The handle must come from the same stack, since each view counts its own and equal numbers
    // occur on different stacks.
    if (CViewObjectUnit* view = RealView(stack)) {
        view->DetachEffect(handle);
    }
}

int CViewServices::GetBridgeState(const CBridge* bridge)
{
    return m_bridges.GetBridgeState(bridge);
}

int CViewServices::GetBridgeRounds(const CBridge& bridge, bool destroy)
{
    return m_bridges.GetBridgeRounds(bridge, destroy);
}

void CViewServices::SetBridgeState(CBridge& bridge, int state)
{
    m_bridges.SetBridgeState(bridge, state);
}

int CViewServices::AttachBridgeEffect(CBridge& bridge, const std::string& effect)
{
    const auto lock = m_renderer->LockResources();
    return m_bridges.AttachBridgeEffect(bridge, effect);
}

void CViewServices::DetachBridgeEffect(CBridge& bridge, int handle)
{
    m_bridges.DetachBridgeEffect(bridge, handle);
}

std::unique_ptr<ILevelPresentation> CViewServices::Create(CLevel& level, const std::string& picturePath,
                                                          std::string& error)
{
    const auto lock = m_renderer->LockResources();
    // The lock is held for the whole creation, and the error text is left to the callee to fill.
    return CLevelPresentation::Create(level, picturePath, m_renderer, m_screenWidth, m_screenHeight, error);
}

} // namespace Korvath::Game
