/*
 * Locks and unlocks a recursive mutex, which stays held until every nested Enter has its Leave.
 */
#include "engine/core/CCriticalSection.h"

namespace Threads {

void CCriticalSection::Enter()
{
    m_mutex.lock();
}

void CCriticalSection::Leave()
{
    m_mutex.unlock();
}

} // namespace Threads
