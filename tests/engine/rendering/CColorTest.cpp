/*
 * Checks the conversion between float colours and packed ARGB or single bytes, and the blending of
 * two colours.
 */
#include "engine/rendering/math/CColor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(CColorTest, PacksChannelsTruncatedAndClamped)
{
    struct Case {
        CColor color;
        std::uint32_t argb;
    };
    // Channels are scaled by 255 and cut, not rounded: 0.5 gives 127.5 and so 0x7F, 0.25 gives
    // 63.75 and so 0x3F. Values outside 0 to 1 are clamped, and NaN becomes 0.
    const Case cases[] = {
        {CColor(1.0f, 0.5f, 0.0f, 1.0f), 0xFFFF7F00u},
        {CColor(), 0xFFFFFFFFu},
        {CColor(2.0f, -1.0f, 0.25f, 0.0f), 0x00FF003Fu},
        {CColor(std::numeric_limits<float>::quiet_NaN(), 1.0f, 1.0f, 1.0f), 0xFF00FFFFu},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.color.ToArgb(), c.argb);
    }
}

TEST(CColorTest, UnpacksArgbAndBytes)
{
    const CColor red(0x80FF0000u);
    EXPECT_FLOAT_EQ(red.r, 1.0f);
    EXPECT_FLOAT_EQ(red.g, 0.0f);
    EXPECT_FLOAT_EQ(red.b, 0.0f);
    EXPECT_FLOAT_EQ(red.a, 128.0f / 255.0f);
    // Truncation makes this round trip delicate: 128 / 255 scaled back must not fall just below
    // 128.
    EXPECT_EQ(red.ToArgb(), 0x80FF0000u);

    const CColor bytes = CColor::FromBytes(0, 51, 102, 255);
    EXPECT_FLOAT_EQ(bytes.g, 0.2f);
    EXPECT_FLOAT_EQ(bytes.b, 0.4f);
    EXPECT_FLOAT_EQ(bytes.a, 1.0f);
}

// t is the share of the first colour, the reverse of the usual lerp: 1 returns first, 0 returns
// second.
TEST(CColorTest, LerpWeightsTheFirstColourByT)
{
    const CColor first(1.0f, 0.0f, 0.0f, 1.0f);
    const CColor second(0.0f, 0.0f, 1.0f, 0.0f);
    const CColor atOne = CColor::Lerp(first, second, 1.0f);
    const CColor atZero = CColor::Lerp(first, second, 0.0f);
    const CColor quarter = CColor::Lerp(first, second, 0.25f);
    EXPECT_EQ(atOne.ToArgb(), first.ToArgb());
    EXPECT_EQ(atZero.ToArgb(), second.ToArgb());
    EXPECT_FLOAT_EQ(quarter.r, 0.25f);
    EXPECT_FLOAT_EQ(quarter.b, 0.75f);
}

} // namespace
