/*
 * Builds a named mutex from flock locks on one file per name. Create tries for the exclusive lock,
 * while Open merely probes with a shared one. The lock belongs to the open descriptor, not to the
 * file's existence, so a lock file left on disk does not make its name count as held.
 */
#include "engine/os/CNamedMutex.h"

#include "engine/os/Files.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace Os {
namespace {

// Processes meet on a name only when they arrive at the same folder.
std::string LockFolder()
{
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && *runtime && IsFolder(runtime)) {
        return runtime;
    }
    return "/tmp";
}

bool IsPlain(char character)
{
    return (character >= 'a' && character <= 'z') || (character >= 'A' && character <= 'Z') ||
           (character >= '0' && character <= '9') || character == '.' || character == '-' || character == '_';
}

} // namespace

std::string CNamedMutex::LockFilePath(const std::string& name)
{
    // Replacing "/" as well keeps the name a single file: "Game:1/x" becomes "Game_1_x.lock".
    std::string file = name;
    for (char& character : file) {
        if (!IsPlain(character)) {
            character = '_';
        }
    }
    return LockFolder() + "/" + file + ".lock";
}

std::unique_ptr<CNamedMutex> CNamedMutex::Create(const std::string& name, bool& alreadyExisted)
{
    alreadyExisted = false;
    const int descriptor = ::open(LockFilePath(name).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (descriptor < 0) {
        return nullptr;
    }
    // LOCK_NB returns at once instead of waiting; EWOULDBLOCK means another holder, and the handle
    // then given does not own the lock.
    if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        if (errno != EWOULDBLOCK) {
            ::close(descriptor);
            return nullptr;
        }
        alreadyExisted = true;
    }
    return std::unique_ptr<CNamedMutex>(new CNamedMutex(descriptor));
}

std::unique_ptr<CNamedMutex> CNamedMutex::Open(const std::string& name)
{
    // Without O_CREAT a name whose lock file was never made fails here.
    const int descriptor = ::open(LockFilePath(name).c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) {
        return nullptr;
    }
    // A shared lock is refused only while a holder has the name.
    if (::flock(descriptor, LOCK_SH | LOCK_NB) == 0) {
        ::close(descriptor);
        return nullptr;
    }
    // This handle holds no lock, so destroying it leaves the holder's untouched.
    return std::unique_ptr<CNamedMutex>(new CNamedMutex(descriptor));
}

CNamedMutex::~CNamedMutex()
{
    ::close(m_descriptor); // closing drops the lock
}

} // namespace Os
