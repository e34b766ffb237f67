// Feeds arbitrary bytes to the cursor-file decoder with the game's PNG
// decoder: a cursor it accepts has every pixel it claims and its hot spot
// inside.
#include "engine/os/window/CursorFile.h"
#include "engine/platform/CursorPng.h"

#include <cstddef>
#include <cstdint>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const auto cursor = Os::DecodeCursorFile(std::span<const uint8_t>(data, size), Application::DecodeCursorPng);
    if (cursor && (cursor->width <= 0 || cursor->height <= 0 ||
                   cursor->rgba.size() != static_cast<size_t>(cursor->width) * cursor->height * 4 || cursor->hotX < 0 ||
                   cursor->hotX >= cursor->width || cursor->hotY < 0 || cursor->hotY >= cursor->height)) {
        __builtin_trap();
    }
    return 0;
}
