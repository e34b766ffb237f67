/*
 * Numbers new handles from one atomic counter shared by all threads.
 */
#include "engine/audio/CSample.h"

#include <atomic>

namespace Audio {

namespace {
std::atomic<int> g_nextSampleId{0};
}

CSample::CSample()
    : m_id(g_nextSampleId.fetch_add(1))
{}

} // namespace Audio
