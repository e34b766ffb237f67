/*
 * Passes a scene node's sounds to the node-sound manager and reports the node's destruction, so
 * that the manager drops its pointers to it.
 */
#include "engine/audio/CAudioNode.h"

#include "engine/audio/CAudioNodeManager.h"

namespace AudioHelper {

CAudioNode::CAudioNode()
    : Rendering::CNode(KindAudio)
{}

CAudioNode::~CAudioNode()
{
    if (CAudioNodeManager* manager = GetAudioNodeManager()) {
        manager->OnNodeDestroyed(*this);
    }
}

void CAudioNode::PlaySound(const std::string& path, bool loop)
{
    if (CAudioNodeManager* manager = GetAudioNodeManager()) {
        manager->PlaySound(*this, path, loop);
    }
}

} // namespace AudioHelper
