// Feeds arbitrary bytes as gui.ini: the theme folders come out at most 255
// characters each, whatever the file holds, and nothing reads out of bounds.
#include "gui/core/GuiToolkit.h"
#include "gui/core/SGUIState.h"
#include "tests/fuzz/CFuzzFolder.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const Fuzz::CFuzzFolder folder;
    const std::string path = folder.Write("gui.ini", data, size);
    (void)ReadGuiIni(path.c_str());
    for (const std::string& themeFolder : GetGuiState().themeFolders) {
        if (themeFolder.size() > SGUIState::FolderCapacity) {
            std::abort();
        }
    }
    return 0;
}
