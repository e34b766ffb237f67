/*
 * Writes and reads RGBA8 pixels through libpng's simplified API, where one zeroed and versioned
 * png_image carries the state of each call.
 */
#include "tests/support/render/PngFile.h"

#include <cstring>

#include <png.h>

namespace Support {

bool WritePngFile(const std::string& path, const std::vector<std::uint8_t>& rgba, int width, int height)
{
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA;
    // The zero row stride means tightly packed rows, so rgba must hold width x height x 4 bytes.
    return png_image_write_to_file(&image, path.c_str(), 0, rgba.data(), 0, nullptr) != 0;
}

std::vector<std::uint8_t> ReadPngFile(const std::string& path, int& width, int& height)
{
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    width = height = 0;
    if (!png_image_begin_read_from_file(&image, path.c_str())) {
        return {};
    }
    // Set after the header is read and before the size is computed, so that any PNG is converted
    // to four bytes per pixel.
    image.format = PNG_FORMAT_RGBA;
    std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
        png_image_free(&image);
        return {};
    }
    // Assigned only on success; every failure path leaves 0 x 0.
    width = static_cast<int>(image.width);
    height = static_cast<int>(image.height);
    return pixels;
}

} // namespace Support
