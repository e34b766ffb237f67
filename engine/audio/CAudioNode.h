// A scene node that plays positioned sounds which follow it.
#pragma once

#include "engine/rendering/CNode.h"

#include <string>

namespace AudioHelper {

class CAudioNode : public Rendering::CNode {
public:
    CAudioNode();
    // Stops its looping sounds; the others play out where it was.
    ~CAudioNode() override;

    // Plays a WAV at the node through the node-sound manager; nothing when
    // there is no manager. Any thread (off the main thread the sound starts
    // at the manager's next update).
    void PlaySound(const std::string& path, bool loop);
};

} // namespace AudioHelper
