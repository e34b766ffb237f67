#include "engine/rendering/images/PngDecoder.h"

#include "engine/rendering/images/CImage.h"

#include <png.h>

#include <cstring>
#include <limits>

namespace Rendering {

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
    image.format = PNG_FORMAT_RGBA;
    const std::size_t bytes = PNG_IMAGE_SIZE(image);
    auto pixels = std::make_unique<std::uint8_t[]>(bytes);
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
