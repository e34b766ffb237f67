// Tooltip windows kept inside the screen or placed above their anchor.
#include "app/TooltipPlacement.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

using Korvath::Game::Gui::PlaceTooltip;
using Korvath::Game::Gui::SScreenRect;
using Korvath::Game::Gui::STooltipPlace;

// The expected x and y count only when move is true; for a window that may stay where it is they
// are not compared.
struct SCase {
    const char* name;
    SScreenRect window;
    STooltipPlace expected;
};

// The case's name in test listings, not its bytes.
void PrintTo(const SCase& test, std::ostream* out)
{
    *out << test.name;
}

constexpr SScreenRect Screen{0, 0, 1920, 1080};

class TooltipPlacementTest : public testing::TestWithParam<SCase> {};

TEST_P(TooltipPlacementTest, EndsTwentyPixelsInside)
{
    const SCase& c = GetParam();
    // A null anchor selects the mode that keeps the window inside the screen.
    const STooltipPlace place = PlaceTooltip(c.window, Screen, nullptr);
    EXPECT_EQ(c.expected.move, place.move);
    if (c.expected.move) {
        EXPECT_EQ(c.expected.x, place.x);
        EXPECT_EQ(c.expected.y, place.y);
    }
}

// The window keeps its size and the corrected edge ends 20 inside. Past the right, a width of 300
// gives 1920 - 20 - 300 = 1600; past the bottom, a height of 200 gives 1080 - 20 - 200 = 860. On
// the left and top the result is 20.
INSTANTIATE_TEST_SUITE_P(Edges, TooltipPlacementTest,
                         testing::Values(SCase{"Inside", {100, 100, 400, 200}, {0, 0, false}},
                                         SCase{"PastTheRight", {1800, 300, 2100, 400}, {1600, 300, true}},
                                         SCase{"PastTheLeft", {-50, 300, 250, 400}, {20, 300, true}},
                                         SCase{"PastTheBottom", {500, 1000, 800, 1200}, {500, 860, true}},
                                         // Only the vertical axis is corrected: x stays the window's own.
                                         SCase{"F16_PastTheTop", {700, -30, 1000, 70}, {700, 20, true}},
                                         SCase{
                                             "F16_PartlyPastTheTopAndRight", {1800, -10, 2000, 90}, {1700, 20, true}}),
                         [](const testing::TestParamInfo<SCase>& info) { return std::string(info.param.name); });

TEST(TooltipAnchorTest, SitsTenPixelsAboveItsAnchor)
{
    const SScreenRect anchor{300, 900, 340, 930};
    // This window reaches past the right edge, but with an anchor only its height of 100 counts: x
    // is the anchor's left, 300, and y is 790.
    const STooltipPlace place = PlaceTooltip({1800, 300, 2100, 400}, Screen, &anchor);
    EXPECT_TRUE(place.move);
    EXPECT_EQ(300, place.x);
    EXPECT_EQ(900 - 100 - 10, place.y);
}

} // namespace
