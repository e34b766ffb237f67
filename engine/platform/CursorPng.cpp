/*
 * Checks the size stated in a PNG header before handing the data to the decoder, then copies the
 * pixels into the cursor image. The image is written only after all checks pass, so a refusal
 * leaves it unchanged.
 */
#include "engine/platform/CursorPng.h"

#include "engine/rendering/images/PngDecoder.h"

#include <algorithm>

namespace Application {
namespace {

constexpr uint32_t MaximumSide = 256;
constexpr size_t HeaderEnd = 24; // signature, IHDR length and type, width, height

uint32_t ReadBigEndian32(std::span<const uint8_t> bytes, size_t at)
{
    return static_cast<uint32_t>(bytes[at]) << 24 | static_cast<uint32_t>(bytes[at + 1]) << 16 |
           static_cast<uint32_t>(bytes[at + 2]) << 8 | bytes[at + 3];
}

} // namespace

bool DecodeCursorPng(std::span<const uint8_t> png, Os::SCursorImage& image)
{
    if (png.size() < HeaderEnd) {
        return false;
    }
    // The width follows 8 signature bytes, 4 length bytes and 4 type bytes, hence offset 16; the
    // height is 4 bytes on.
    const uint32_t width = ReadBigEndian32(png, 16);
    const uint32_t height = ReadBigEndian32(png, 20);
    if (width == 0 || height == 0 || width > MaximumSide || height > MaximumSide) {
        return false;
    }
    const Rendering::SDecodedImage decoded = Rendering::DecodePng(png.data(), png.size());
    // The copy length below comes from the header's size, so the decoded picture must have exactly
    // that size.
    if (!decoded.pixels || decoded.width != static_cast<int>(width) || decoded.height != static_cast<int>(height)) {
        return false;
    }
    image.width = decoded.width;
    image.height = decoded.height;
    const size_t bytes = static_cast<size_t>(width) * height * 4;
    image.rgba.assign(decoded.pixels.get(), decoded.pixels.get() + bytes);
    return true;
}

} // namespace Application
