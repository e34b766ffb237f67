#include "engine/os/LoadedLibraries.h"

#include <dlfcn.h>
#include <link.h>

namespace Os {
namespace {

int Keep(struct dl_phdr_info* info, size_t, void*)
{
    if (info->dlpi_name && info->dlpi_name[0] != '\0') {
        // NOLOAD only finds what is loaded; NODELETE pins it. The handle's
        // count is dropped again, the pin stays.
        if (void* handle = ::dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE)) {
            ::dlclose(handle);
        }
    }
    return 0;
}

} // namespace

void KeepLoadedLibraries()
{
    ::dl_iterate_phdr(Keep, nullptr);
}

} // namespace Os
