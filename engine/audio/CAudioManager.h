// The audio facade: creates samples on the volume channel of their folder,
// releases them, sets and fades channel volumes and commits the frame's
// changes. It owns the back end, the channel tree, the audio thread and the
// audio lock. Without a working back end it still has its channels and lock,
// and every sample operation is a harmless no-op.
#pragma once

#include "engine/audio/CSample.h"
#include "engine/audio/CSampleManagerNull.h"

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

namespace Audio {

class CAudioChannel;
class CAudioChannelTree;
class CAudioUpdater;
class CSampleManager;

class CAudioManager {
public:
    // The back end may be null (sound disabled).
    explicit CAudioManager(std::unique_ptr<CSampleManager> sampleManager);
    ~CAudioManager();
    CAudioManager(const CAudioManager&) = delete;
    CAudioManager& operator=(const CAudioManager&) = delete;

    // Opens the back end, reads the channels from the file (through the file
    // system) and starts the audio thread. False when there is no working
    // back end: the channels exist all the same and the program runs silent.
    bool Init(const std::string& configPath);
    // Stops the thread, deletes the channels and shuts the back end down;
    // true when a back end existed and closed without an error.
    bool Shutdown();
    // Once per frame on the main thread: the back end's and the channels' commit.
    void Commit();

    // Main thread. The sample goes on the channel of its folder.
    int Create2DSample(CSample2D& sample, const std::string& path);
    int Create3DSample(CSample3D& sample, const std::string& path);
    int CreateStreamSample(CSampleStream& sample, const std::string& path);
    // Takes the sample off its channel; the back end releases it at the next commit.
    int ReleaseSample(const CSample& sample);

    // Unknown channel names are ignored.
    void SetChannelVolume(const std::string& name, float volume);
    void FadeChannel(const std::string& name, float volume, uint32_t milliseconds);

    // The channel of the deepest mapped folder of the path, else "default"
    // (null only before Init).
    CAudioChannel* GetChannelForPath(const std::string& path) const;
    // The channel the sample was created on; null for a sample made elsewhere.
    CAudioChannel* GetChannelOfSample(const CSample& sample) const;

    // The back end for direct calls (listener, queries); never null. Callers
    // hold the audio lock around them.
    CSampleManager* GetSampleManager();
    CAudioChannelTree* GetChannelTree() { return m_tree.get(); }
    // The audio lock, re-entrant, as a scoped guard.
    [[nodiscard]] std::unique_lock<std::recursive_mutex> Lock() { return std::unique_lock(m_lock); }
    std::recursive_mutex& GetLock() { return m_lock; }

private:
    void ReadChannels(const std::string& configPath);
    int Place(const CSample& sample, const std::string& path, int created);

    std::recursive_mutex m_lock; // the audio lock; the audio thread borrows it
    std::unique_ptr<CAudioChannelTree> m_tree;
    std::unique_ptr<CSampleManager> m_sampleManager; // null: no sound
    CSampleManagerNull m_silent;                     // stands in for a missing back end
    std::map<int, std::string> m_sampleChannels;     // sample id -> channel name
    std::unique_ptr<CAudioUpdater> m_updater;
    std::unordered_map<std::string, std::string> m_folderChannels; // folder -> channel name
};

} // namespace Audio
