/*
 * Owns one dlopen handle from Open to destruction, so addresses taken from Find must not be used
 * once the object is gone.
 */
#include "engine/os/CSharedLibrary.h"

#include <dlfcn.h>

namespace Os {

std::unique_ptr<CSharedLibrary> CSharedLibrary::Open(const std::string& name)
{
    // RTLD_NOW resolves undefined symbols here, so a missing one fails the open rather than a
    // later call.
    void* handle = ::dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        return nullptr;
    }
    return std::unique_ptr<CSharedLibrary>(new CSharedLibrary(handle));
}

CSharedLibrary::~CSharedLibrary()
{
    ::dlclose(m_handle);
}

void* CSharedLibrary::Find(const std::string& symbol) const
{
    return ::dlsym(m_handle, symbol.c_str());
}

} // namespace Os
