/*
 * Checks how pixel depths, the headless screen and the GL attributes are derived. A headless run
 * has one mode, whose size an environment variable can change even while video is running, because
 * it takes effect at the next enumeration. The attribute test needs no video and maps
 * configuration indexes to bit and sample counts through a table.
 */
#include "engine/os/window/DisplayModes.h"

#include "engine/os/gl/GlAttributes.h"
#include "engine/os/window/Video.h"

#include <gtest/gtest.h>

#include <SDL.h>
#include <cstdlib>

namespace {

TEST(DisplayModes, FourBytePixelsCountAsThirtyTwoBits)
{
    // RGB888 keeps its 24 colour bits in a 4-byte pixel and counts as 32, while RGB24 packs them
    // into 3 bytes and stays at 24.
    EXPECT_EQ(Os::BitsPerPixelOf(SDL_PIXELFORMAT_RGB888), 32);
    EXPECT_EQ(Os::BitsPerPixelOf(SDL_PIXELFORMAT_ARGB8888), 32);
    EXPECT_EQ(Os::BitsPerPixelOf(SDL_PIXELFORMAT_RGB565), 16);
    EXPECT_EQ(Os::BitsPerPixelOf(SDL_PIXELFORMAT_RGB24), 24);
}

TEST(DisplayModes, AHeadlessRunReportsItsOneModeAndDesktop)
{
    ASSERT_TRUE(Os::StartVideo());
    ASSERT_TRUE(Os::IsHeadless());
    EXPECT_EQ(Os::EnumerateDisplayModes(), (std::vector<Os::SDisplayMode>{{1920, 1080, 32}}));
    EXPECT_EQ(Os::DesktopMode(), (Os::SDisplayMode{1920, 1080, 32}));
    // Only a complete size with nothing behind it is accepted; a zero side, a trailing x or a
    // plain word falls back to 1920 by 1080.
    const struct {
        const char* size;
        Os::SDisplayMode mode;
    } cases[] = {{"1280x1024", {1280, 1024, 32}},
                 {"0x5", {1920, 1080, 32}},
                 {"1280x1024x", {1920, 1080, 32}},
                 {"wide", {1920, 1080, 32}}};
    for (const auto& test : cases) {
        setenv(Os::HeadlessSizeVariable, test.size, 1);
        EXPECT_EQ(Os::EnumerateDisplayModes(), std::vector<Os::SDisplayMode>{test.mode}) << test.size;
    }
    // The variable belongs to the whole process and would otherwise reach later tests.
    unsetenv(Os::HeadlessSizeVariable);
    Os::StopVideo();
    EXPECT_TRUE(Os::EnumerateDisplayModes().empty());
}

TEST(GlAttributes, FollowTheDisplayConfiguration)
{
    // In the expected values the second number follows the depth index (1, 2, 3 give 16, 24, 32)
    // and the last follows the multisample index (1, 2 give 2, 4).
    const struct {
        int depth, stencil, buffering, multisample;
        Os::SGlAttributes expected;
    } cases[] = {
        {1, 0, 1, 0, {0, 16, 0, true, 0}}, {0, 1, 0, 0, {0, 0, 0, false, 0}}, // stencil only on the multisample path
        {3, 1, 1, 2, {8, 32, 8, true, 4}}, {2, 0, 1, 1, {8, 24, 0, true, 2}},
        {7, 0, 1, -1, {0, 0, 0, true, 0}}, // out of range counts as 0
    };
    for (const auto& test : cases) {
        Os::SDisplayConfig config;
        config.depthBitsIndex = test.depth;
        config.stencilBitsIndex = test.stencil;
        config.buffering = test.buffering;
        config.multisampleIndex = test.multisample;
        EXPECT_EQ(Os::GlAttributesFor(config), test.expected) << test.depth << " " << test.multisample;
    }
}

} // namespace
