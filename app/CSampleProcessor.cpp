/*
 * Ties the gain and the start of map sounds to the viewing player's sight. Both methods find a
 * point on the map, one from the sample's position and the other from the node's world transform,
 * and hand its x and y to IsVisibleAt. A missing level, grid, viewing player or tile counts there
 * as not visible, so doubt ends in silence.
 */
#include "app/CSampleProcessor.h"

#include "engine/audio/CAudioChannel.h"
#include "engine/audio/CAudioManager.h"
#include "engine/audio/CAudioNode.h"
#include "engine/audio/CSampleManager.h"
#include "engine/audio/SNodeSample.h"
#include "engine/platform/Engine.h"
#include "game/world/CGameWorld.h"
#include "game/world/CGrid.h"
#include "game/world/CGridTile.h"
#include "game/world/level/CLevel.h"

namespace {

using Korvath::Game::CGameWorld;
using Korvath::Game::CGridTile;

// Whether the map point lies on a tile the level's viewer sees.
bool IsVisibleAt(float x, float y)
{
    const CGameWorld* world = CGameWorld::GetInstance();
    const Korvath::Game::CLevel* level = world ? world->GetLevel() : nullptr;
    if (level == nullptr || level->GetGrid() == nullptr || level->GetViewingPlayer() == nullptr) {
        return false;
    }
    const CGridTile* tile = level->GetGrid()->GetTileAtPoint(x, y);
    return tile != nullptr && tile->GetVisibility(level->GetViewingPlayer()) == CGridTile::Visible;
}

} // namespace

void CSampleProcessor::ProcessSample(AudioHelper::SNodeSample* sample)
{
    Audio::CAudioManager* audio = Application::GetAudioManager();
    if (CGameWorld::GetInstance() == nullptr || audio == nullptr) {
        return;
    }
    Audio::CSampleManager* samples = audio->GetSampleManager();
    CVector3 position = samples->GetSamplePosition(sample->sample);
    // The height is dropped and the flattened position written back to the sample; the visibility
    // test needs only x and y.
    position.z = 0.0f;
    samples->SetSamplePosition(sample->sample, position);
    // With a channel at 0.6 the gain becomes 0.6 on a visible tile and 0 elsewhere; a sample
    // without a channel counts as 1.
    const float volume = sample->channel ? sample->channel->GetEffectiveVolume() : 1.0f;
    samples->SetSampleGain(sample->sample, IsVisibleAt(position.x, position.y) ? volume : 0.0f);
}

bool CSampleProcessor::IsAudible(AudioHelper::CAudioNode* node)
{
    if (CGameWorld::GetInstance() == nullptr || CGameWorld::GetInstance()->GetViewingPlayer() == nullptr ||
        node == nullptr) {
        return false;
    }
    // Without this refresh the translation read next could still be the place the node had before
    // it moved.
    node->UpdateWorldTransform();
    const CVector3& at = node->GetWorldTransform()->translation;
    return IsVisibleAt(at.x, at.y);
}
