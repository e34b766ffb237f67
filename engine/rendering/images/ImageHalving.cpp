/*
 * Shrinks a picture to half size by averaging blocks of 2 x 2 texels. HalveImage works out the
 * sizes and byte steps, points an SRows at the two source rows of each output row and hands it to
 * the RGBA or RGB helper. Both helpers round halves up; the RGBA one averages two channels per
 * addition, the RGB one goes byte by byte.
 */
#include "engine/rendering/images/ImageHalving.h"

#include <cstddef>
#include <cstring>

namespace Rendering {
namespace {

std::uint32_t LoadTexel(const std::uint8_t* at)
{
    std::uint32_t texel = 0;
    // Copying bytes avoids any alignment demand on the pointer. Byte order does not matter, since
    // all four bytes are treated alike and are written back the same way.
    std::memcpy(&texel, at, sizeof texel);
    return texel;
}

// Four RGBA texels at once per channel pair: each 16-bit lane holds one
// channel's sum of four bytes and the rounding 2, at most 1022.
std::uint32_t MeanOfFour(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d)
{
    constexpr std::uint32_t Lanes = 0x00FF00FFu;
    constexpr std::uint32_t Rounding = 0x00020002u;
    // Bytes 10, 11, 12 and 14 in one lane add up to 47, and 49 with the rounding; shifted right by
    // two that gives 12, for a mean of 11.75.
    const std::uint32_t even = (a & Lanes) + (b & Lanes) + (c & Lanes) + (d & Lanes) + Rounding;
    const std::uint32_t odd =
        ((a >> 8) & Lanes) + ((b >> 8) & Lanes) + ((c >> 8) & Lanes) + ((d >> 8) & Lanes) + Rounding;
    // The shift pushes the upper lane's two lowest bits into the top of the lower lane, and the
    // mask clears them. The largest sum, 1022, becomes 255 and so fits its byte.
    return ((even >> 2) & Lanes) | (((odd >> 2) & Lanes) << 8);
}

struct SRows {
    const std::uint8_t* top;
    const std::uint8_t* bottom;
    std::size_t step;       // from one block to the next
    std::size_t nextColumn; // from a block's left texel to its right one
};

void HalveRowRgba(const SRows& rows, int halfWidth, std::uint8_t* out)
{
    for (int x = 0; x < halfWidth; ++x) {
        const std::size_t at = static_cast<std::size_t>(x) * rows.step;
        const std::uint32_t mean =
            MeanOfFour(LoadTexel(rows.top + at), LoadTexel(rows.top + at + rows.nextColumn),
                       LoadTexel(rows.bottom + at), LoadTexel(rows.bottom + at + rows.nextColumn));
        std::memcpy(out + static_cast<std::size_t>(x) * 4, &mean, sizeof mean);
    }
}

void HalveRowRgb(const SRows& rows, int halfWidth, std::uint8_t* out)
{
    for (int x = 0; x < halfWidth; ++x) {
        const std::size_t at = static_cast<std::size_t>(x) * rows.step;
        for (std::size_t channel = 0; channel < 3; ++channel) {
            // The same channel of the right-hand texel lies nextColumn bytes further on, which is
            // 0 when the picture is one texel wide.
            const std::size_t left = at + channel;
            const unsigned sum = rows.top[left] + rows.top[left + rows.nextColumn] + rows.bottom[left] +
                                 rows.bottom[left + rows.nextColumn];
            *out++ = static_cast<std::uint8_t>((sum + 2) / 4);
        }
    }
}

} // namespace

std::unique_ptr<std::uint8_t[]> HalveImage(const std::uint8_t* pixels, int width, int height, int bytesPerPixel)
{
    const int halfWidth = HalvedSide(width);
    const int halfHeight = HalvedSide(height);
    const auto texelBytes = static_cast<std::size_t>(bytesPerPixel);
    // Rows are spaced by the full width, so an odd last column is stepped over. A 5-wide RGBA row
    // has 20 bytes; its blocks start at bytes 0 and 8, and bytes 16 to 19 go unread.
    const std::size_t rowBytes = static_cast<std::size_t>(width) * texelBytes;
    const std::size_t halfRowBytes = static_cast<std::size_t>(halfWidth) * texelBytes;
    // A side of 1 averages its one texel with itself.
    SRows rows{nullptr, nullptr, width > 1 ? 2 * texelBytes : texelBytes, width > 1 ? texelBytes : 0};
    // The buffer starts uninitialised; the loops below write each of its bytes.
    auto half = std::make_unique_for_overwrite<std::uint8_t[]>(halfRowBytes * static_cast<std::size_t>(halfHeight));
    for (int y = 0; y < halfHeight; ++y) {
        rows.top = pixels + static_cast<std::size_t>(height > 1 ? 2 * y : y) * rowBytes;
        // With a height of 1 both pointers name the same row, so each texel counts twice:
        // neighbours 10 and 13 give (46 + 2) / 4 = 12.
        rows.bottom = height > 1 ? rows.top + rowBytes : rows.top;
        std::uint8_t* out = half.get() + static_cast<std::size_t>(y) * halfRowBytes;
        if (bytesPerPixel == 4) {
            HalveRowRgba(rows, halfWidth, out);
        } else {
            HalveRowRgb(rows, halfWidth, out);
        }
    }
    return half;
}

} // namespace Rendering
