// Scrollbar value arithmetic and the auto-repeat schedule.
#include "gui/widgets/scrollbars/CRepeatTimer.h"
#include "gui/widgets/scrollbars/ScrollbarMath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

TEST(ScrollbarMath, PageStepTakesATenthOfTheValueOrTheStep)
{
    EXPECT_FLOAT_EQ(Widgets::PageStep(50.0f, 1.0f, 0.0f, 100.0f, false), 55.0f);
    EXPECT_FLOAT_EQ(Widgets::PageStep(5.0f, 1.0f, 0.0f, 100.0f, false), 6.0f);
    EXPECT_FLOAT_EQ(Widgets::PageStep(5.0f, 1.0f, 0.0f, 100.0f, true), 4.0f);
    EXPECT_FLOAT_EQ(Widgets::PageStep(99.5f, 1.0f, 0.0f, 100.0f, false), 100.0f);
}

TEST(ScrollbarMath, DragMovesInWholeSteps)
{
    // 35 pixels past the thumb start, step 2, ratio 10: floor(35 / 20) * 2.
    EXPECT_EQ(Widgets::DragValue(135, 100, 2.0f, 10.0f, 0.0f, 100.0f), 2.0f);
}

TEST(ScrollbarMath, ZeroStepOrEmptyRangeDividesByNothing_S2)
{
    EXPECT_EQ(Widgets::ThumbRatio(10, 110, 5.0f, 5.0f), 0.0f);
    EXPECT_EQ(Widgets::ThumbRatio(10, 110, 0.0f, 0.0f), 0.0f);
    EXPECT_FLOAT_EQ(Widgets::ThumbRatio(10, 110, 0.0f, 20.0f), 5.0f);
    EXPECT_FALSE(Widgets::DragValue(135, 100, 0.0f, 10.0f, 0.0f, 100.0f).has_value());
    EXPECT_EQ(Widgets::DragValue(135, 100, 2.0f, 0.0f, 0.0f, 100.0f), 0.0f);
}

TEST(ScrollbarMath, NegativeStepsStayInTheRange_S3)
{
    // With a negative step and value the page amount is negative: a click
    // toward max would go below min, one toward min above max.
    EXPECT_FLOAT_EQ(Widgets::PageStep(-9.8f, -5.0f, -10.0f, 10.0f, false), -10.0f);
    EXPECT_FLOAT_EQ(Widgets::PageStep(-1.05f, -5.0f, -10.0f, -1.0f, true), -1.0f);
    for (int p : {100, 135, 180, 400}) {
        const float value = *Widgets::DragValue(p, 100, -2.0f, 10.0f, 0.0f, 10.0f);
        EXPECT_GE(value, 0.0f) << p;
        EXPECT_LE(value, 10.0f) << p;
    }
    EXPECT_EQ(Widgets::ClampToRange(NAN, 0.0f, 10.0f), 0.0f);
    EXPECT_EQ(Widgets::ClampToRange(3.0f, 5.0f, 1.0f), 5.0f);
}

// The frame times at which a held button repeats, 16-ms frames from the press.
std::vector<float> RepeatTimes(Widgets::CRepeatTimer& timer, int frames)
{
    std::vector<float> times;
    for (int frame = 1; frame <= frames; ++frame) {
        if (timer.Advance(16.0f)) {
            times.push_back(16.0f * static_cast<float>(frame));
        }
    }
    return times;
}

TEST(ScrollbarRepeat, FirstAfter600ThenThreeAt200ThenShrinking)
{
    Widgets::CRepeatTimer timer;
    const auto times = RepeatTimes(timer, 120);
    ASSERT_GE(times.size(), 6u);
    // Each repeat comes in the first frames after its interval has passed
    // (the frame that notices restarts the count, so frames round it up).
    const float intervals[] = {600.0f, 200.0f, 200.0f, 200.0f, 170.0f, 144.5f};
    float previous = 0.0f;
    for (std::size_t i = 0; i < std::size(intervals); ++i) {
        const float interval = times[i] - previous;
        EXPECT_GE(interval, intervals[i]) << i;
        EXPECT_LT(interval, intervals[i] + 32.0f) << i;
        previous = times[i];
    }
    EXPECT_EQ(timer.GetCount(), static_cast<int>(times.size()));
}

TEST(ScrollbarRepeat, ResetStartsOverWith700)
{
    Widgets::CRepeatTimer timer;
    RepeatTimes(timer, 100);
    timer.Reset();
    EXPECT_EQ(timer.GetCount(), 0);
    const auto times = RepeatTimes(timer, 60);
    ASSERT_FALSE(times.empty());
    EXPECT_GE(times[0], 700.0f);
    EXPECT_LT(times[0], 732.0f);
}

} // namespace
