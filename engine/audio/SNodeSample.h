// One sound of the node-sound manager: a positioned sample and the scene
// node it follows.
#pragma once

#include "engine/audio/CSample.h"

namespace Audio {
class CAudioChannel;
}

namespace AudioHelper {

class CAudioNode;

struct SNodeSample {
    Audio::CSample3D sample;
    CAudioNode* node = nullptr; // null once the node is gone
    bool releaseWhenFinished = true;
    Audio::CAudioChannel* channel = nullptr; // the sample's channel; owned by the channel tree
};

} // namespace AudioHelper
