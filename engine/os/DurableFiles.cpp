/*
 * Opens a path read-only, flushes it with fsync and closes it; files and folders differ only in
 * their open flags.
 */
#include "engine/os/DurableFiles.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace Os {

namespace {

bool Sync(const std::string& path, int flags)
{
    int descriptor = -1;
    // A signal can interrupt open, so EINTR means try again, not failure.
    do {
        descriptor = open(path.c_str(), flags | O_RDONLY | O_CLOEXEC);
    } while (descriptor < 0 && errno == EINTR);
    if (descriptor < 0) {
        return false;
    }
    const bool synced = fsync(descriptor) == 0;
    // Closes even after a failed flush, so the descriptor does not leak.
    const bool closed = close(descriptor) == 0;
    return synced && closed;
}

} // namespace

bool SyncFile(const std::string& path)
{
    return Sync(path, O_NOFOLLOW);
}

bool SyncFolder(const std::string& folder)
{
    return Sync(folder.empty() ? std::string(".") : folder, O_DIRECTORY);
}

} // namespace Os
