// The decoder of Windows cursor files (.cur): the first image of the file,
// a PNG or a bottom-up DIB with an AND mask, as top-down RGBA. Every size
// and offset is checked against the file.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace Os {

struct SCursorImage {
    int width = 0;
    int height = 0;
    int hotX = 0; // inside the image
    int hotY = 0;
    std::vector<uint8_t> rgba; // width * height * 4 bytes, top row first
};

// Decodes a PNG embedded in a cursor into width, height and RGBA; false on
// failure. PNG decoding belongs to the renderer's picture code, so the
// caller hands it in.
using CursorPngDecoder = bool (*)(std::span<const uint8_t> png, SCursorImage& image);

// Nothing for a damaged file, an unsupported image or a PNG without decoder.
std::optional<SCursorImage> DecodeCursorFile(std::span<const uint8_t> file, CursorPngDecoder png);

} // namespace Os
