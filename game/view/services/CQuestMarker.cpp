/*
 * Passes the marker calls on to a single effect that it owns, and adds the step of hanging the
 * effect's node into the drawn level. The effect is used unchecked throughout, so the constructor
 * must be given a real one.
 */
#include "game/view/services/CQuestMarker.h"

#include "engine/audio/CAudioNode.h"
#include "game/view/effects/CEffect.h"
#include "game/world/CGameWorld.h"
#include "game/world/level/CLevel.h"
#include "game/world/level/ILevelPresentation.h"

namespace Korvath::Game {

CQuestMarker::CQuestMarker(std::unique_ptr<CEffect> effect)
    : m_effect(std::move(effect))
{
    m_effect->SetVisible(false);
}

CQuestMarker::~CQuestMarker() = default;

void CQuestMarker::Play(int sequence)
{
    m_effect->Play(sequence);
}

void CQuestMarker::Update(int elapsedMs)
{
    m_effect->Update(elapsedMs);
}

void CQuestMarker::SetVisible(bool visible)
{
    m_effect->SetVisible(visible);
}

bool CQuestMarker::IsVisible() const
{
    return m_effect->IsVisible();
}

void CQuestMarker::SetPosition(float x, float y, float z)
{
    m_effect->SetPosition(x, y, z);
}

void CQuestMarker::AttachToMap()
{
    CGameWorld* world = CGameWorld::GetInstance();
    CLevel* level = world != nullptr ? world->GetLevel() : nullptr;
    ILevelPresentation* presentation = level != nullptr ? level->GetPresentation() : nullptr;
    Rendering::CNode* picture = presentation != nullptr ? presentation->GetPicture() : nullptr;
    Rendering::CNode* node = m_effect->GetNode();
    // Repeated calls are harmless, and a new level's picture takes the node on the next call. The
    // false keeps ownership with the effect.
    if (picture != nullptr && node->GetParent() != picture) {
        picture->AddChild(node, false);
    }
}

} // namespace Korvath::Game
