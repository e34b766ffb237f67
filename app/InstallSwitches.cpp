/*
 * Handles the two install switches by loading the helper library, looking up the matching function
 * by name and passing it the path of GDF.dll beside the program.
 */
#include "app/InstallSwitches.h"

#include "engine/os/CSharedLibrary.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace InstallSwitches {
namespace {

using InstallFunction = int (*)(const char* gdf, const char* folder, int scope);
using UninstallFunction = int (*)(const char* gdf);

// Installs for every user of the machine.
constexpr int AllUsersScope = 3;

std::string FolderOf(const char* program)
{
    const std::string path = program ? program : "";
    const std::size_t slash = path.rfind('/');
    // The slash is kept so that a file name can be appended directly: "bin/game" gives "bin/". A
    // path without one gives "", which leaves the file name relative.
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

} // namespace

std::optional<int> Run(int argc, char** argv)
{
    // argc counts the program itself, so 2 means one argument.
    if (argc != 2) {
        return std::nullopt;
    }
    const bool install = std::strcmp(argv[1], "/install") == 0;
    if (!install && std::strcmp(argv[1], "/uninstall") != 0) {
        return std::nullopt;
    }
    const std::unique_ptr<Os::CSharedLibrary> library = Os::CSharedLibrary::Open(HelperLibrary);
    if (!library) {
        std::fprintf(stderr, "%s nicht gefunden\n", HelperLibrary);
        return -1;
    }
    const std::string folder = FolderOf(argv[0]);
    const std::string gdf = folder + "GDF.dll";
    if (install) {
        if (auto function = library->FindFunction<InstallFunction>("GameExplorerInstallA")) {
            function(gdf.c_str(), folder.c_str(), AllUsersScope);
        }
    } else if (auto function = library->FindFunction<UninstallFunction>("GameExplorerUninstallA")) {
        function(gdf.c_str());
    }
    // Reached once the library has loaded; the helper function's own result does not change the
    // exit code.
    return 0;
}

} // namespace InstallSwitches
