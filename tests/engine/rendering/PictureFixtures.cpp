/*
 * Turns raw pixel arrays into complete PNG or JPEG files held in a string, through libpng's
 * simplified write API and libjpeg's memory destination. The PNG path first reshapes its RGBA
 * input into the sample layout of the requested kind, then lets libpng measure and write it. The
 * JPEG path feeds its input row by row, as it stands. The two share no state, and an empty string
 * is how the PNG path reports failure.
 */
#include "tests/engine/rendering/PictureFixtures.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <jpeglib.h>
#include <png.h>

namespace RenderTest {

std::string EncodePng(const std::vector<std::uint8_t>& rgba, int width, int height, EPngKind kind)
{
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    std::vector<std::uint8_t> pixels = rgba;
    std::vector<std::uint16_t> wide;
    std::vector<std::uint8_t> colormap;
    const void* buffer = pixels.data();
    const void* map = nullptr;
    switch (kind) {
    case EPngKind::Rgba8: image.format = PNG_FORMAT_RGBA; break;
    case EPngKind::Rgb8:
        image.format = PNG_FORMAT_RGB;
        pixels.clear();
        for (std::size_t i = 0; i < rgba.size(); i += 4) {
            // Alpha is dropped here, so four input bytes become three.
            pixels.insert(pixels.end(), {rgba[i], rgba[i + 1], rgba[i + 2]});
        }
        buffer = pixels.data();
        break;
    case EPngKind::Grey8:
        image.format = PNG_FORMAT_GRAY;
        pixels.clear();
        for (std::size_t i = 0; i < rgba.size(); i += 4) {
            // The red channel alone supplies the grey value; green and blue are not mixed in.
            pixels.push_back(rgba[i]);
        }
        buffer = pixels.data();
        break;
    case EPngKind::Palette: {
        // Every pixel's colour becomes its own palette entry (tiny pictures only).
        image.format = PNG_FORMAT_RGBA_COLORMAP;
        pixels.clear();
        for (std::size_t i = 0; i < rgba.size(); i += 4) {
            // The index is the pixel number, so i = 4 gives entry 1. It has to fit one byte, which
            // limits the picture to 256 pixels.
            pixels.push_back(static_cast<std::uint8_t>(i / 4));
            colormap.insert(colormap.end(), rgba.begin() + static_cast<long>(i),
                            rgba.begin() + static_cast<long>(i) + 4);
        }
        image.colormap_entries = static_cast<png_uint_32>(rgba.size() / 4);
        buffer = pixels.data();
        map = colormap.data();
        break;
    }
    case EPngKind::Rgba16:
        image.format = PNG_FORMAT_LINEAR_RGB_ALPHA;
        for (std::uint8_t v : rgba) {
            // 257 stretches the byte range exactly over 16 bits: 0 stays 0 and 255 becomes 65535.
            wide.push_back(static_cast<std::uint16_t>(v * 257));
        }
        buffer = wide.data();
        break;
    }
    png_alloc_size_t size = 0;
    // With no memory to write to, this call only reports the size needed. A row stride of 0 means
    // tightly packed rows.
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, buffer, 0, map)) {
        return {};
    }
    std::string bytes(size, '\0');
    if (!png_image_write_to_memory(&image, bytes.data(), &size, 0, buffer, 0, map)) {
        return {};
    }
    bytes.resize(size);
    return bytes;
}

std::string EncodeJpeg(const std::vector<std::uint8_t>& pixels, int width, int height, int components)
{
    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* out = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &out, &size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = components;
    info.in_color_space = components == 1 ? JCS_GRAYSCALE : components == 3 ? JCS_RGB : JCS_CMYK;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 95, TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        // libjpeg advances next_scanline itself, which ends the loop. With 8 RGB pixels a row, row
        // 2 starts at byte 48.
        JSAMPROW row = const_cast<std::uint8_t*>(pixels.data()) +
                       static_cast<std::size_t>(info.next_scanline) * static_cast<std::size_t>(width * components);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    // The pointer and size are final only after jpeg_finish_compress. The buffer comes from
    // libjpeg's malloc, so it is copied first and then freed by hand.
    std::string bytes(reinterpret_cast<char*>(out), size);
    std::free(out);
    return bytes;
}

} // namespace RenderTest
