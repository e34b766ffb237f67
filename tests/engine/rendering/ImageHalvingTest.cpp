/*
 * Checks mipmap making at two levels: HalveImage alone on tiny hand-written pictures, and the
 * chain of levels that the renderer leaves in GL after an upload. The first part compares bytes in
 * memory; the second needs the fixture's GL context and reads sizes and the last texel back from
 * the driver.
 */
#include "engine/rendering/images/CImage.h"
#include "engine/rendering/images/ImageHalving.h"
#include "engine/rendering/resources/CTexture.h"
#include "tests/support/render/GlFixture.h"

#include <GL/glew.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

using namespace Rendering;

struct SHalvingCase {
    const char* name;
    int width;
    int height;
    int bytesPerPixel;
    std::vector<std::uint8_t> pixels;
    // Its length decides how many result bytes are compared, so it must hold the whole smaller
    // picture: each side halved and rounded down, but at least 1.
    std::vector<std::uint8_t> half;
};

// GoogleTest finds this by argument lookup and prints the name instead of dumping the pixel bytes.
void PrintTo(const SHalvingCase& c, std::ostream* out)
{
    *out << c.name;
}

class HalveImageTest : public ::testing::TestWithParam<SHalvingCase> {};

TEST_P(HalveImageTest, EachTexelIsTheRoundedMeanOfItsBlock)
{
    const SHalvingCase& c = GetParam();
    // Stops a picture typed in too short before HalveImage reads past its end.
    ASSERT_EQ(c.pixels.size(), static_cast<std::size_t>(c.width * c.height * c.bytesPerPixel));
    const std::unique_ptr<std::uint8_t[]> half = HalveImage(c.pixels.data(), c.width, c.height, c.bytesPerPixel);
    EXPECT_EQ(std::vector<std::uint8_t>(half.get(), half.get() + c.half.size()), c.half);
}

// Each channel is averaged by itself, and halves round up. In TwoBlocksRgba the first red is (0 +
// 4 + 255 + 8) / 4 = 66.75, so 67; in OneHighRow it is (0 + 255) / 2 = 127.5, so 128.
INSTANTIATE_TEST_SUITE_P(Pictures, HalveImageTest,
                         ::testing::Values(
                             // 2 x 2 RGBA blocks side by side; 1+2+3+4 = 10 rounds 2.5 up to 3.
                             SHalvingCase{"TwoBlocksRgba",
                                          4,
                                          2,
                                          4,
                                          {0,   0, 0, 255, 4, 0, 0, 255, 255, 1, 0, 0, 255, 2, 0, 0,
                                           255, 0, 0, 255, 8, 0, 0, 255, 255, 3, 0, 0, 255, 4, 0, 0},
                                          {67, 0, 0, 255, 255, 3, 0, 0}},
                             // An odd last column is left out, as GL sizes the level below.
                             SHalvingCase{"OddWidthRgb",
                                          3,
                                          2,
                                          3,
                                          {10, 20, 30, 30, 40, 50, 99, 99, 99, 50, 60, 70, 70, 80, 90, 99, 99, 99},
                                          {40, 50, 60}},
                             // A side of 1 stays 1: a column halves its height only.
                             SHalvingCase{"OneWideColumn",
                                          1,
                                          4,
                                          4,
                                          {0, 0, 0, 255, 2, 2, 2, 255, 100, 100, 100, 0, 200, 200, 200, 1},
                                          {1, 1, 1, 255, 150, 150, 150, 1}},
                             SHalvingCase{"OneHighRow", 2, 1, 4, {0, 10, 20, 255, 255, 11, 20, 0}, {128, 11, 20, 128}}),
                         [](const ::testing::TestParamInfo<SHalvingCase>& info) {
                             // This becomes part of the test's name, so case names must be unique
                             // and made of letters and digits.
                             return std::string(info.param.name);
                         });

using TextureChainTest = Support::GlFixture;

// Every level down to 1 x 1 is there, or the driver treats the texture as
// incomplete and a minified draw samples black.
TEST_F(TextureChainTest, AnUploadedPictureHasEveryLevelDownToOneTexel)
{
    constexpr int W = 6;
    constexpr int H = 3;
    // A row takes 18 bytes, no multiple of GL's default row alignment of 4, so an upload with the
    // wrong alignment would skew the colours.
    auto pixels = std::make_unique<std::uint8_t[]>(W * H * 3);
    for (int i = 0; i < W * H; ++i) {
        pixels[i * 3] = 200;
        // Only the top row is green. Level 1 averages it with row 1 to (100 + 100 + 0 + 0) / 4 =
        // 50, and row 2 is left out because 3 / 2 rounds down to 1.
        pixels[i * 3 + 1] = static_cast<std::uint8_t>(i < W ? 100 : 0);
    }
    CImage* image = m_renderer->CreateImage(std::move(pixels), CImage::FormatRgb, W, H);
    // The GL queries below act on the texture that is bound, not on one passed to them.
    m_renderer->BindTexture(m_renderer->CreateTexture(image), 0);
    const int sizes[][2] = {{W, H}, {3, 1}, {1, 1}};
    for (int level = 0; level < 3; ++level) {
        GLint width = 0;
        GLint height = 0;
        glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_WIDTH, &width);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_HEIGHT, &height);
        EXPECT_EQ(width, sizes[level][0]) << level;
        EXPECT_EQ(height, sizes[level][1]) << level;
    }
    // Rows 0 and 1 make level 1 (green 50), whose first two texels make the last.
    std::uint8_t last[4] = {0, 0, 0, 0};
    // One RGBA texel fills the four bytes exactly; a larger level would write past the array, so
    // the level has to be the 1 x 1 one.
    glGetTexImage(GL_TEXTURE_2D, 2, GL_RGBA, GL_UNSIGNED_BYTE, last);
    EXPECT_EQ(last[0], 200);
    EXPECT_EQ(last[1], 50);
    m_renderer->UnbindTexture(0);
}

} // namespace
