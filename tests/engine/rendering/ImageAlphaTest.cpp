#include "engine/rendering/images/CImage.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>

namespace {

using Rendering::CImage;

// count opaque RGBA texels, the one at "at" with the given alpha.
std::unique_ptr<std::uint8_t[]> Texels(int count, int at, std::uint8_t alpha)
{
    auto pixels = std::make_unique<std::uint8_t[]>(static_cast<std::size_t>(count) * 4);
    std::memset(pixels.get(), 255, static_cast<std::size_t>(count) * 4);
    pixels[static_cast<std::size_t>(at) * 4 + 3] = alpha;
    return pixels;
}

// The smallest alpha is found when asked, past the first run of texels too,
// and new pixels are asked about anew.
TEST(ImageSmallestAlpha, IsFoundWhenAskedAndAgainAfterNewPixels)
{
    constexpr int W = 100;
    constexpr int H = 50; // more texels than one run of the search
    CImage image(CImage::FormatRgba, W, H, Texels(W * H, W * H - 1, 40));
    EXPECT_EQ(image.GetSmallestAlpha(), 40);
    image.SetData(Texels(W * H, 3, 0));
    EXPECT_EQ(image.GetSmallestAlpha(), 0);
    image.SetData(Texels(W * H, 0, 255));
    EXPECT_EQ(image.GetSmallestAlpha(), 255);

    const CImage rgb(CImage::FormatRgb, 2, 1, std::make_unique<std::uint8_t[]>(6));
    EXPECT_EQ(rgb.GetSmallestAlpha(), 255) << "no alpha channel";
    const CImage failed(CImage::FormatRgba, 0, 0, nullptr);
    EXPECT_EQ(failed.GetSmallestAlpha(), 255) << "no pixels";
}

} // namespace
