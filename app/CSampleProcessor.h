// Silences the map's sounds on tiles the human cannot see, and keeps such
// one-shot sounds from starting at all.
#pragma once

#include "engine/audio/ISampleProcessor.h"

class CSampleProcessor : public AudioHelper::ISampleProcessor {
public:
    // The channel's volume on a visible tile, 0 elsewhere and off the grid.
    void ProcessSample(AudioHelper::SNodeSample* sample) override;
    // Whether the node stands on a tile the viewing player sees.
    bool IsAudible(AudioHelper::CAudioNode* node) override;
};
