/*
 * Splits text at '|' into fixed-size slots, and creates a path's folders from the outermost
 * inwards.
 */
#include "engine/core/StringUtils.h"

#include "engine/os/Files.h"

#include <string>

void SplitVariants(const char* text, char* slots, std::size_t slotCount)
{
    for (std::size_t slot = 0; slot < slotCount; ++slot) {
        char* out = slots + slot * VariantSlotBytes;
        std::size_t length = 0;
        for (; *text != '\0' && *text != '|'; ++text) {
            // Overlong variants are cut, but the scan goes on to the next separator.
            if (length < VariantSlotBytes - 1) {
                out[length++] = *text;
            }
        }
        out[length] = '\0';
        // Slots after the last variant stay untouched.
        if (*text != '|') {
            return;
        }
        ++text;
    }
}

void CreatePath(const char* path)
{
    const std::string full(path);
    for (std::size_t separator = full.find('/'); separator != std::string::npos;
         separator = full.find('/', separator + 1)) {
        // For "a/b/c.txt" this gives "a/" and then "a/b/"; the part after the last slash is not
        // created.
        const std::string folder = full.substr(0, separator + 1);
        if (!Os::PathExists(folder)) {
            Os::CreateFolder(folder);
        }
    }
}
