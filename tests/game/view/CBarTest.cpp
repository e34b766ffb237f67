/*
 * Checks the sizes and visibility of a bar made of a frame, a background inside it and a fill
 * whose width follows the value. Each test builds its own bar with an inner size of 40 by 4, so
 * the expected numbers can be worked out from the constructor's arguments.
 */
#include "engine/rendering/CRenderer.h"
#include "engine/rendering/math/CColor.h"
#include "engine/rendering/quads/CColoredQuad.h"
#include "game/view/objects/CBar.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

using Korvath::Game::CBar;

// Between 0 and 10 a value of 5 gives 5 / 10 * 40 = 20. Values outside the bounds carry on in
// proportion: 12 gives 48 and -1 gives -4.
TEST(Bar, FillIsTheValuesShareOfTheWidthUnclamped)
{
    Rendering::CRenderer renderer;
    CBar bar(&renderer, 40.0f, 4.0f, 0.0f, 10.0f, 1.0f, 1.0f, {0.0f, 0.0f});
    for (const auto& [value, width] : std::vector<std::pair<float, float>>{
             {5.0f, 20.0f}, {10.0f, 40.0f}, {0.0f, 0.0f}, {12.0f, 48.0f}, {-1.0f, -4.0f}}) {
        bar.SetValue(value);
        EXPECT_FLOAT_EQ(bar.GetFill().GetWidth(), width) << value;
    }
}

TEST(Bar, TheFrameAddsTheBordersOnEachSide)
{
    Rendering::CRenderer renderer;
    CBar bar(&renderer, 40.0f, 4.0f, 0.0f, 1.0f, 1.0f, 1.0f, {0.0f, 0.0f});
    // The border counts twice in each direction: 40 + 1 + 1 and 4 + 1 + 1. The background starts
    // one border in from the frame's corner.
    EXPECT_FLOAT_EQ(bar.GetFrame().GetWidth(), 42.0f);
    EXPECT_FLOAT_EQ(bar.GetFrame().GetHeight(), 6.0f);
    ASSERT_EQ(bar.GetFrame().GetChildCount(), 1u);
    const CVector3& background = bar.GetFrame().GetChild(0)->GetLocalTransform()->translation;
    EXPECT_FLOAT_EQ(background.x, 1.0f);
    EXPECT_FLOAT_EQ(background.y, 1.0f);
}

TEST(Bar, ABackgroundInTheFramesColourIsNotDrawnButTheFillIs)
{
    Rendering::CRenderer renderer;
    CBar bar(&renderer, 40.0f, 4.0f, 0.0f, 1.0f, 1.0f, 1.0f, {0.0f, 0.0f});
    const CColor black(0.0f, 0.0f, 0.0f, 1.0f);
    bar.SetFrameColor(black);
    bar.SetBackgroundColor(black);
    const auto& background = static_cast<const Rendering::CColoredQuad&>(*bar.GetFrame().GetChild(0));
    EXPECT_FALSE(background.GetVisible());
    EXPECT_TRUE(bar.GetFill().GetVisible());
    // A differing colour must bring the background back, so its visibility is decided anew when
    // the colour changes.
    bar.SetBackgroundColor(CColor(0.2f, 0.2f, 0.2f, 1.0f));
    EXPECT_TRUE(background.GetVisible());
}

// With both bounds at 3 the range is zero and the share would divide by it. The width stays 0 on
// the bound and beyond it.
TEST(Bar, M5_EqualBoundsGiveAnEmptyFill)
{
    Rendering::CRenderer renderer;
    CBar bar(&renderer, 40.0f, 4.0f, 3.0f, 3.0f, 1.0f, 1.0f, {0.0f, 0.0f});
    bar.SetValue(3.0f);
    EXPECT_FLOAT_EQ(bar.GetFill().GetWidth(), 0.0f);
    bar.SetValue(7.0f);
    EXPECT_FLOAT_EQ(bar.GetFill().GetWidth(), 0.0f);
}

} // namespace
