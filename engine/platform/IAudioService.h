// What the runner and the window procedure need of the audio manager. The
// audio area's manager is plugged in behind it (see EngineFactories.h).
#pragma once

namespace Audio {
class CAudioManager;
}

namespace Application {

class IAudioService {
public:
    virtual ~IAudioService() = default;
    // All sounds, for the loss and the return of activation in full screen.
    virtual void PauseAll() = 0;
    virtual void ResumeAll() = 0;
    // Sends the pending sound changes (once per frame, and after pausing).
    virtual void Commit() = 0;
    // Stops the update thread and shuts the sample manager down.
    virtual void Shutdown() = 0;
    // What GetAudioManager() answers; null for a stand-in.
    virtual Audio::CAudioManager* Manager() = 0;
};

} // namespace Application
