// The audio thread: every 10 ms, under the audio lock, refills the music
// streams and advances the channel fades.
#pragma once

#include "engine/core/CThread.h"

#include <mutex>

namespace Audio {

class CAudioChannelTree;
class CSampleManager;

class CAudioUpdater : public Threads::CThread {
public:
    static constexpr unsigned TickMilliseconds = 10;

    // The lock, the back end and the tree belong to the audio manager and
    // outlive the thread.
    CAudioUpdater(std::recursive_mutex& lock, CSampleManager& sampleManager, CAudioChannelTree& tree);
    // Stops and joins.
    ~CAudioUpdater() override;

protected:
    int Run() override;

private:
    std::recursive_mutex& m_lock;
    CSampleManager& m_sampleManager;
    CAudioChannelTree& m_tree;
};

} // namespace Audio
