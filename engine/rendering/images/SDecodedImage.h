// Pixels decoded from a picture file; no pixels and 0 x 0 when it failed.
#pragma once

#include <cstdint>
#include <memory>

namespace Rendering {

struct SDecodedImage {
    std::unique_ptr<std::uint8_t[]> pixels;
    int width = 0;
    int height = 0;
    int depth = 1;
    int format = 0; // CImage format code
};

} // namespace Rendering
