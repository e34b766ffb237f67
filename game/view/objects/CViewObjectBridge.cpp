/*
 * Shows a bridge as one of two pictures and runs the effects attached to it. SetState records the
 * new state at once, but a destruction with an explosion leaves the picture change to a later
 * Update, once a stored tick has passed. Update therefore has to be called regularly, as it also
 * drops effects that have finished playing. The explosion shares the effect map and the handle
 * counter with the attached effects.
 */
#include "game/view/objects/CViewObjectBridge.h"

#include "engine/audio/CAudioNode.h"
#include "engine/os/Ticks.h"
#include "engine/rendering/quads/CTexturedQuad.h"
#include "game/missions/CBridge.h"
#include "game/prototypes/CPrototypeBridge.h"
#include "game/view/effects/CEffect.h"
#include "game/view/effects/Effects.h"

#include <limits>

namespace Korvath::Game {

namespace {

using Rendering::CTexturedQuad;

// The highest tick value stands for no swap due, so Update needs one comparison and no separate
// flag.
constexpr std::uint32_t Never = 0xFFFFFFFFu;
constexpr std::uint32_t SwapDelayMs = 300;

std::unique_ptr<CTexturedQuad> MakePicture(const std::string& file, Rendering::CRenderer* renderer)
{
    return std::make_unique<CTexturedQuad>(file, renderer, CVector2{0.5f, 0.7f}, CTexturedQuad::SGrid{6, 1}, false,
                                           true);
}

} // namespace

CViewObjectBridge::CViewObjectBridge(CBridge& bridge, Rendering::CRenderer* renderer)
    : m_bridge(bridge)
    , m_intactPicture(MakePicture(bridge.GetPrototype()->GetTexture(), renderer))
    , m_destroyedPicture(MakePicture(bridge.GetPrototype()->GetDestroyedTexture(), renderer))
    , m_renderer(renderer)
{
    // Linked unowned, because the unique_ptr members delete the pictures.
    AddChild(m_intactPicture.get(), false);
    AddChild(m_destroyedPicture.get(), false);
    ShowPictures();
}

// Defined here because deleting through the unique_ptr members needs the complete effect and quad
// types, which the header only declares.
CViewObjectBridge::~CViewObjectBridge() = default;

void CViewObjectBridge::Update(int elapsedMs)
{
    for (auto it = m_effects.begin(); it != m_effects.end();) {
        it->second->Update(elapsedMs);
        // erase returns the following entry, so the loop goes on correctly after dropping a
        // finished effect.
        it = it->second->IsPlaying() ? std::next(it) : m_effects.erase(it);
    }
    if (Os::GetTickCount() >= m_swapTick) {
        m_swapTick = Never;
        ShowPictures();
    }
}

void CViewObjectBridge::OnTurnPassed()
{
    for (auto& [handle, effect] : m_effects) {
        effect->OnTurnPassed();
    }
}

CGridTile* CViewObjectBridge::GetTile() const
{
    return m_bridge.GetTile();
}

void CViewObjectBridge::SetState(bool intact, bool instantly)
{
    m_intact = intact;
    if (intact) {
        // An intact bridge cancels a swap that is still waiting, and clearing the map ends a
        // running explosion along with the attached effects.
        m_swapTick = Never;
        m_effects.clear();
        ShowPictures();
        return;
    }
    if (instantly) {
        ShowPictures();
        return;
    }
    // Called at tick 5000, the swap comes with the first Update at 5300 or later. Until then
    // IsShowingIntact stays true although m_intact is already false.
    m_swapTick = Os::GetTickCount() + SwapDelayMs;
    // Without the explosion effect the pictures still swap.
    if (std::unique_ptr<CEffect> explosion = CreateEffect("explosionBig01", m_renderer)) {
        AddChild(explosion->GetNode(), false);
        explosion->Play(-1);
        // This handle is not given to the caller, so the next attached effect gets a number one
        // higher than expected from the last one.
        m_effects.emplace(NextHandle(), std::move(explosion));
    }
}

void CViewObjectBridge::ShowPictures()
{
    m_intactPicture->SetEnabled(m_intact);
    m_destroyedPicture->SetEnabled(!m_intact);
}

void CViewObjectBridge::SetDirection(int frame)
{
    // Both pictures take the frame, so the direction is kept when they swap.
    m_intactPicture->SetFrame(frame);
    m_destroyedPicture->SetFrame(frame);
}

int CViewObjectBridge::GetDirection() const
{
    return m_intactPicture->GetFrame();
}

int CViewObjectBridge::AttachEffect(const std::string& name, int turns, float x, float y, float z)
{
    std::unique_ptr<CEffect> effect = CreateEffect(name, m_renderer);
    // An effect that cannot be created uses up no handle.
    if (effect == nullptr) {
        return 0;
    }
    AddChild(effect->GetNode(), false);
    effect->SetPosition(x, y, z);
    effect->SetTurnsLeft(turns);
    effect->Restart();
    m_effects.emplace(NextHandle(), std::move(effect));
    // NextHandle has just stored the new effect's handle here.
    return m_lastHandle;
}

int CViewObjectBridge::NextHandle()
{
    // Handles stay positive: 0 means none.
    m_lastHandle = m_lastHandle == std::numeric_limits<int>::max() ? 1 : m_lastHandle + 1;
    return m_lastHandle;
}

void CViewObjectBridge::DetachEffect(int handle)
{
    // Erasing an unknown key does nothing, so a handle whose effect Update has already dropped may
    // still be passed.
    m_effects.erase(handle);
}

bool CViewObjectBridge::IsShowingIntact() const
{
    return m_intactPicture->IsEnabled();
}

} // namespace Korvath::Game
