#include "engine/rendering/images/JpegDecoder.h"

#include "engine/rendering/images/CImage.h"

#include <csetjmp>
#include <cstdio>
#include <new>

#include <jpeglib.h>
// After jpeglib.h: the message codes.
#include <jerror.h>

namespace Rendering {
namespace {

constexpr const char* CutData = "the JPEG data ends before the picture is complete";

// libjpeg's own error handler ends the process; ours jumps back instead.
// Warnings are kept quiet, but running out of data is noted: libjpeg would
// fill every missing row of a cut file instead of failing.
struct SErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
    bool dataEnded = false;
};

void ErrorExit(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<SErrorManager*>(info->err)->jump, 1);
}

void NoteWarning(j_common_ptr info, int level)
{
    auto* errors = reinterpret_cast<SErrorManager*>(info->err);
    const int code = errors->base.msg_code;
    if (level < 0 && (code == JWRN_JPEG_EOF || code == JWRN_HIT_MARKER)) {
        errors->dataEnded = true;
    }
}

// Every Huffman-coded scan spends at least one bit on each block of its
// first scan, so the data after the header must hold one bit per MCU. Checked
// before anything is allocated; arithmetic coding has no such floor.
bool TooShortForItsSize(const jpeg_decompress_struct& info)
{
    if (info.arith_code) {
        return false;
    }
    const auto columns =
        (static_cast<std::size_t>(info.image_width) + 8u * info.max_h_samp_factor - 1) / (8u * info.max_h_samp_factor);
    const auto rows =
        (static_cast<std::size_t>(info.image_height) + 8u * info.max_v_samp_factor - 1) / (8u * info.max_v_samp_factor);
    return info.src->bytes_in_buffer * 8 < columns * rows;
}

// Why the header alone refuses the picture; null when decoding may start.
const char* RefusedHeader(const jpeg_decompress_struct& info)
{
    if (info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK) {
        return "CMYK JPEG pictures are not read";
    }
    if (info.image_width == 0 || info.image_height == 0 || info.image_width > MaxImageSide ||
        info.image_height > MaxImageSide) {
        return "the JPEG picture is empty or too large";
    }
    return TooShortForItsSize(info) ? CutData : nullptr;
}

// Plain C state only between setjmp and longjmp: the jump skips destructors.
// Returns new[]'d RGB pixels, or null with the reason in failure.
std::uint8_t* Decode(const std::uint8_t* data, std::size_t size, int& width, int& height, const char*& failure)
{
    jpeg_decompress_struct info;
    SErrorManager errors;
    std::uint8_t* volatile pixels = nullptr;
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = ErrorExit;
    errors.base.emit_message = NoteWarning;
    if (setjmp(errors.jump)) {
        failure = errors.dataEnded ? CutData : "the JPEG data is damaged";
        jpeg_destroy_decompress(&info);
        delete[] pixels;
        return nullptr;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
    jpeg_read_header(&info, TRUE);
    failure = RefusedHeader(info);
    if (failure) {
        jpeg_destroy_decompress(&info);
        return nullptr;
    }
    info.out_color_space = JCS_RGB;
    // A progressive file is read whole here, so a cut one shows now.
    jpeg_start_decompress(&info);
    const std::size_t row = static_cast<std::size_t>(info.output_width) * 3;
    if (errors.dataEnded) {
        failure = CutData;
    } else if (info.output_components != 3) {
        failure = "the JPEG picture does not decode to RGB";
    } else {
        pixels = new (std::nothrow) std::uint8_t[row * info.output_height];
        failure = pixels ? nullptr : "no memory for the JPEG picture";
    }
    while (!failure && info.output_scanline < info.output_height) {
        JSAMPROW line = pixels + row * info.output_scanline;
        jpeg_read_scanlines(&info, &line, 1);
        failure = errors.dataEnded ? CutData : nullptr;
    }
    if (failure) {
        jpeg_destroy_decompress(&info);
        delete[] pixels;
        return nullptr;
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
        result.failure = "the JPEG file is empty";
        return result;
    }
    int width = 0;
    int height = 0;
    std::uint8_t* pixels = Decode(data, size, width, height, result.failure);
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
