#include "engine/rendering/images/JpegDecoder.h"

#include "engine/rendering/images/CImage.h"

#include <csetjmp>
#include <cstdio>
#include <new>

#include <jpeglib.h>

namespace Rendering {
namespace {

// libjpeg's own error handler ends the process; ours jumps back instead.
struct SErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
};

void ErrorExit(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<SErrorManager*>(info->err)->jump, 1);
}

void SilentMessage(j_common_ptr) {}

// Plain C state only between setjmp and longjmp: the jump skips destructors.
// Returns new[]'d RGB pixels or null.
std::uint8_t* Decode(const std::uint8_t* data, std::size_t size, int& width, int& height)
{
    jpeg_decompress_struct info;
    SErrorManager errors;
    std::uint8_t* volatile pixels = nullptr;
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = ErrorExit;
    errors.base.output_message = SilentMessage;
    if (setjmp(errors.jump)) {
        jpeg_destroy_decompress(&info);
        delete[] pixels;
        return nullptr;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
    jpeg_read_header(&info, TRUE);
    if (info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK || info.image_width == 0 ||
        info.image_height == 0 || info.image_width > MaxImageSide || info.image_height > MaxImageSide) {
        jpeg_destroy_decompress(&info);
        return nullptr;
    }
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    const std::size_t row = static_cast<std::size_t>(info.output_width) * 3;
    if (info.output_components != 3) {
        jpeg_destroy_decompress(&info);
        return nullptr;
    }
    pixels = new (std::nothrow) std::uint8_t[row * info.output_height];
    if (!pixels) {
        jpeg_destroy_decompress(&info);
        return nullptr;
    }
    while (info.output_scanline < info.output_height) {
        JSAMPROW line = pixels + row * info.output_scanline;
        jpeg_read_scanlines(&info, &line, 1);
    }
    width = static_cast<int>(info.output_width);
    height = static_cast<int>(info.output_height);
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return pixels;
}

} // namespace

SDecodedImage DecodeJpeg(const std::uint8_t* data, std::size_t size)
{
    SDecodedImage result;
    // libjpeg treats an empty buffer as an error of its own.
    if (!data || size == 0) {
        return result;
    }
    int width = 0;
    int height = 0;
    std::uint8_t* pixels = Decode(data, size, width, height);
    if (!pixels) {
        return result;
    }
    result.pixels.reset(pixels);
    result.width = width;
    result.height = height;
    result.format = CImage::FormatRgb;
    return result;
}

} // namespace Rendering
