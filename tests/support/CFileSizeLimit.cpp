/*
 * Lowers the soft file size limit of the process and ignores SIGXFSZ, so an oversized write
 * returns an error; the destructor undoes only the steps that took effect.
 */
#include "tests/support/CFileSizeLimit.h"

#include <csignal>
#include <sys/resource.h>

namespace Support {

CFileSizeLimit::CFileSizeLimit(uint64_t maxBytes)
{
    rlimit limit{};
    if (::getrlimit(RLIMIT_FSIZE, &limit) != 0) {
        return;
    }
    m_oldSoftLimit = limit.rlim_cur;
    m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    m_handlerSet = m_oldHandler != SIG_ERR;
    limit.rlim_cur = maxBytes;
    m_active = ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
}

CFileSizeLimit::~CFileSizeLimit()
{
    if (m_active) {
        rlimit limit{};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        // The hard limit was never lowered, so raising the soft one again needs no privilege.
        limit.rlim_cur = m_oldSoftLimit;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    if (m_handlerSet) {
        std::signal(SIGXFSZ, m_oldHandler);
    }
}

} // namespace Support
