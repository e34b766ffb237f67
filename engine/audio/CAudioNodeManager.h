// The process-wide manager of sounds bound to scene nodes: it keeps every
// such sound, moves it with its node once per frame, lets the application's
// processor adjust or veto it, and releases it when it has finished. Its
// lists are guarded by the audio lock, so nodes may die on any thread.
#pragma once

#include "engine/audio/SNodeSample.h"

#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace Audio {
class CAudioManager;
}

namespace AudioHelper {

class ISampleProcessor;

class CAudioNodeManager {
public:
    // Made on the main thread, which is then the only one to touch sounds.
    explicit CAudioNodeManager(Audio::CAudioManager& audio);
    // Releases every playing sound.
    ~CAudioNodeManager();
    CAudioNodeManager(const CAudioNodeManager&) = delete;
    CAudioNodeManager& operator=(const CAudioNodeManager&) = delete;

    // Not owned; null for none.
    void SetProcessor(ISampleProcessor* processor);

    // A positioned sound at the node: full gain up to 1000 units from the
    // listener, silent beyond 2500. Off the main thread the request waits
    // for the next Update (the game-building task makes effects there).
    void PlaySound(CAudioNode& node, const std::string& path, bool loop);
    // Main thread, once per frame before the audio manager's commit.
    void Update();
    // Stops and releases every sound; the entries wait for reuse.
    void StopAll();
    // From the node's destructor, on any thread.
    void OnNodeDestroyed(const CAudioNode& node);

private:
    struct SRequest {
        CAudioNode* node;
        std::string path;
        bool loop;
    };

    void PlayNow(CAudioNode& node, const std::string& path, bool loop);
    void AddEntry(const Audio::CSample3D& sample, CAudioNode* node);
    // Releases the sample of playing entry index; the last entry moves into
    // its place.
    void Retire(size_t index);
    void PlayRequested();

    Audio::CAudioManager& m_audio;
    const std::thread::id m_mainThread;
    std::vector<std::unique_ptr<SNodeSample>> m_entries; // every entry made, until destruction
    std::vector<SNodeSample*> m_playing;
    std::vector<SNodeSample*> m_free;
    std::vector<SRequest> m_requests; // from other threads
    ISampleProcessor* m_processor = nullptr;
};

// Deletes an existing manager first. Main thread. The manager must be
// destroyed before the audio manager it uses.
void CreateAudioNodeManager(Audio::CAudioManager& audio);
// The manager, or null.
CAudioNodeManager* GetAudioNodeManager();
void DestroyAudioNodeManager();

} // namespace AudioHelper
