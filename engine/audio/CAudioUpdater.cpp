/*
 * Runs the refill and fade loop on its own thread. The shared lock is held only for the work, so
 * other threads can take it during each sleep.
 */
#include "engine/audio/CAudioUpdater.h"

#include "engine/audio/CAudioChannelTree.h"
#include "engine/audio/CSampleManager.h"
#include "engine/os/Ticks.h"

namespace Audio {

CAudioUpdater::CAudioUpdater(std::recursive_mutex& lock, CSampleManager& sampleManager, CAudioChannelTree& tree)
    : m_lock(lock)
    , m_sampleManager(sampleManager)
    , m_tree(tree)
{}

CAudioUpdater::~CAudioUpdater()
{
    // Run uses this object's members, so it must have returned before they go.
    RequestStop();
    Join();
}

int CAudioUpdater::Run()
{
    while (!IsStopRequested()) {
        {
            const std::lock_guard<std::recursive_mutex> guard(m_lock);
            m_sampleManager.UpdateStreams();
            m_tree.Update(Os::GetTickCount());
        }
        Os::Sleep(TickMilliseconds);
    }
    return 0;
}

} // namespace Audio
