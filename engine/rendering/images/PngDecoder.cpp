#include "engine/rendering/images/PngDecoder.h"

#include "engine/rendering/images/CImage.h"

#include <png.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>

namespace Rendering {
namespace {

// Deflate packs at most 258 bytes into two bits.
constexpr std::uint64_t MaxDeflateRatio = 1032;
// The zlib stream's own header and check, and a spare block end.
constexpr std::uint64_t DeflateOverhead = 64;

std::uint32_t ReadBigEndian(const std::uint8_t* at)
{
    return (std::uint32_t{at[0]} << 24) | (std::uint32_t{at[1]} << 16) | (std::uint32_t{at[2]} << 8) | at[3];
}

// Whether the file's image data can hold its picture at all: a cut or
// forged file claiming a large picture is refused before its pixels are
// allocated. libpng has checked the header; of each IDAT only the bytes the
// file really holds count.
bool HoldsEnoughData(const std::uint8_t* data, std::size_t size, std::uint32_t width, std::uint32_t height)
{
    // Signature, then IHDR: length, type, width, height, bit depth, colour type.
    constexpr std::size_t DepthAt = 24;
    constexpr std::size_t ColourAt = 25;
    if (size <= ColourAt) {
        return false;
    }
    const unsigned depth = data[DepthAt];
    const unsigned colour = data[ColourAt];
    const unsigned channels = colour == 2 ? 3 : colour == 4 ? 2 : colour == 6 ? 4 : 1;
    const std::uint64_t rowBytes = (std::uint64_t{width} * channels * depth + 7) / 8;
    std::uint64_t compressed = 0;
    for (std::size_t at = 8; at + 8 <= size;) {
        const std::uint32_t length = ReadBigEndian(data + at);
        if (std::memcmp(data + at + 4, "IDAT", 4) == 0) {
            compressed += std::min<std::uint64_t>(length, size - (at + 8));
        }
        at += std::uint64_t{length} + 12;
    }
    return rowBytes * height <= (compressed + DeflateOverhead) * MaxDeflateRatio;
}

} // namespace

SDecodedImage DecodePng(const std::uint8_t* data, std::size_t size)
{
    SDecodedImage result;
    if (!data || size == 0) {
        return result;
    }
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, data, size)) {
        return result;
    }
    if (image.width == 0 || image.height == 0 || image.width > MaxImageSide || image.height > MaxImageSide) {
        png_image_free(&image);
        return result;
    }
    if (!HoldsEnoughData(data, size, image.width, image.height)) {
        png_image_free(&image);
        result.failure = "the PNG data is too short for its picture";
        return result;
    }
    image.format = PNG_FORMAT_RGBA;
    const std::size_t bytes = PNG_IMAGE_SIZE(image);
    // libpng writes every row or fails.
    auto pixels = std::make_unique_for_overwrite<std::uint8_t[]>(bytes);
    if (!png_image_finish_read(&image, nullptr, pixels.get(), 0, nullptr)) {
        png_image_free(&image);
        return result;
    }
    result.pixels = std::move(pixels);
    result.width = static_cast<int>(image.width);
    result.height = static_cast<int>(image.height);
    result.format = CImage::FormatRgba;
    return result;
}

} // namespace Rendering
