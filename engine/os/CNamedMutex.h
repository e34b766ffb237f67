// A named mutex between processes, as the single-instance guard uses it: an
// flock on a lock file named after the mutex. A name that nothing holds
// cannot be opened, like a Windows mutex that nothing created.
#pragma once

#include <memory>
#include <string>

namespace Os {

class CNamedMutex {
public:
    // Takes the name (Windows' CreateMutex, initially owned). When another
    // holder has it, the handle is still given and alreadyExisted is set.
    // Null when the lock file cannot be made.
    static std::unique_ptr<CNamedMutex> Create(const std::string& name, bool& alreadyExisted);
    // A handle when someone holds the name, else null (Windows' OpenMutex).
    static std::unique_ptr<CNamedMutex> Open(const std::string& name);

    // Releases the name when this handle holds it.
    ~CNamedMutex();
    CNamedMutex(const CNamedMutex&) = delete;
    CNamedMutex& operator=(const CNamedMutex&) = delete;

    // The lock file of a name: in $XDG_RUNTIME_DIR (else /tmp), with every
    // character but letters, digits, '.', '-' and '_' made '_'.
    static std::string LockFilePath(const std::string& name);

private:
    explicit CNamedMutex(int descriptor)
        : m_descriptor(descriptor)
    {}

    int m_descriptor;
};

} // namespace Os
