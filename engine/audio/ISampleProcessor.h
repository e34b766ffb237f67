// The application's hook into the sounds bound to scene nodes: it adjusts
// every playing sound each frame and may veto one-shot sounds before they
// start. Called on the main thread only.
#pragma once

namespace AudioHelper {

class CAudioNode;
struct SNodeSample;

class ISampleProcessor {
public:
    virtual ~ISampleProcessor() = default;
    // Every playing entry, every frame; its node may be null (gone).
    virtual void ProcessSample(SNodeSample* sample) = 0;
    // Asked before a sound that does not loop is created.
    virtual bool IsAudible(CAudioNode* node) = 0;
};

} // namespace AudioHelper
