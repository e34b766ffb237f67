// Small pictures encoded in memory for the decoder and screenshot tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace RenderTest {

enum class EPngKind {
    Rgba8,
    Rgb8,
    Palette,
    Rgba16,
    Grey8
};

// width x height RGBA8 pixels in, the file's bytes out.
std::string EncodePng(const std::vector<std::uint8_t>& rgba, int width, int height, EPngKind kind);

// components 1 (grey), 3 (RGB) or 4 (CMYK); pixels of that many bytes.
std::string EncodeJpeg(const std::vector<std::uint8_t>& pixels, int width, int height, int components);

} // namespace RenderTest
