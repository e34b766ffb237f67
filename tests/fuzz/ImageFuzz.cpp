// Feeds arbitrary bytes to the PNG and the JPEG decoder: a picture they
// accept is inside the size bound and holds every pixel it claims.
#include "engine/rendering/images/CImage.h"
#include "engine/rendering/images/JpegDecoder.h"
#include "engine/rendering/images/PngDecoder.h"

#include <cstddef>
#include <cstdint>

namespace {

void Check(const Rendering::SDecodedImage& image, size_t bytesPerPixel)
{
    if (!image.pixels) {
        return;
    }
    if (image.width <= 0 || image.height <= 0 || static_cast<unsigned>(image.width) > Rendering::MaxImageSide ||
        static_cast<unsigned>(image.height) > Rendering::MaxImageSide) {
        __builtin_trap();
    }
    // The last pixel must be readable.
    volatile uint8_t last =
        image.pixels[static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * bytesPerPixel - 1];
    static_cast<void>(last);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Check(Rendering::DecodePng(data, size), 4);
    Check(Rendering::DecodeJpeg(data, size), 3);
    return 0;
}
