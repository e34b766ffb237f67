// Pixels decoded from a picture file; no pixels and 0 x 0 when it failed.
#pragma once

#include <cstdint>
#include <memory>

namespace Rendering {

// The widest and tallest picture a decoder accepts, checked before any pixel
// is allocated: far above every picture of the installation, and small enough
// that a few damaged header bytes cannot claim gigabytes.
constexpr unsigned MaxImageSide = 8192;

struct SDecodedImage {
    std::unique_ptr<std::uint8_t[]> pixels;
    int width = 0;
    int height = 0;
    int depth = 1;
    int format = 0;                // CImage format code
    const char* failure = nullptr; // why there are no pixels, when the decoder tells; a fixed text
};

} // namespace Rendering
