/*
 * Pushes mouse records into a mouse device and steps it, checking buttons, motion totals, overflow
 * and the link to a cursor device. Records wait in a queue until ProcessOne applies one of them. A
 * held button stays held across steps, while a released flag lasts for a single step.
 */
#include "engine/platform/CMouseDevice.h"

#include "engine/platform/CCursorDevice.h"

#include <gtest/gtest.h>

namespace {

// Sets only the first two buttons; the other slots keep the record's default, which means no
// change.
Input::SMouseRecord Buttons(int32_t left, int32_t right = Input::ButtonUnchanged)
{
    Input::SMouseRecord record;
    record.buttons[0] = left;
    record.buttons[1] = right;
    return record;
}

TEST(MouseDevice, PressThenReleaseReportsReleasedOnlyInTheReleaseStep)
{
    Input::CMouseDevice mouse;
    mouse.Push(Buttons(Input::ButtonPressed));
    mouse.Push(Buttons(Input::ButtonReleased));
    EXPECT_FALSE(mouse.ProcessOne());
    EXPECT_TRUE(mouse.IsHeld(0));
    EXPECT_FALSE(mouse.IsReleased(0));
    EXPECT_TRUE(mouse.ProcessOne());
    EXPECT_FALSE(mouse.IsHeld(0));
    EXPECT_TRUE(mouse.IsReleased(0));
    EXPECT_TRUE(mouse.ProcessOne()); // an empty step clears the flag
    EXPECT_FALSE(mouse.IsReleased(0));
}

TEST(MouseDevice, ReleaseWithoutPressAndUnchangedRecordsReportNothing)
{
    Input::CMouseDevice mouse;
    // A release counts only for a button that was held, so this one must leave no flag.
    mouse.Push(Buttons(Input::ButtonReleased));
    mouse.ProcessOne();
    EXPECT_FALSE(mouse.IsReleased(0));
    mouse.Push(Buttons(Input::ButtonPressed, Input::ButtonPressed));
    mouse.Push(Input::SMouseRecord{}); // all 2: no change
    mouse.ProcessOne();
    mouse.ProcessOne();
    EXPECT_TRUE(mouse.IsHeld(0));
    EXPECT_TRUE(mouse.IsHeld(1));
    EXPECT_FALSE(mouse.IsReleased(0));
}

TEST(MouseDevice, AFullQueueDropsTheOldestRecord)
{
    Input::CMouseDevice mouse;
    for (int dx = 1; dx <= 501; ++dx) {
        Input::SMouseRecord record;
        record.dx = dx;
        mouse.Push(record);
    }
    int steps = 0;
    int firstDx = 0;
    while (mouse.HasRecords()) {
        // The growth of the running total is the motion of this step, so the first difference
        // shows which record was at the front.
        const int before = mouse.AccumulatedX();
        mouse.ProcessOne();
        if (steps++ == 0) {
            firstDx = mouse.AccumulatedX() - before;
        }
    }
    EXPECT_EQ(steps, 500);
    EXPECT_EQ(firstDx, 2);
    // 1 to 501 add up to 125751; without the dropped 1 that leaves 125750.
    EXPECT_EQ(mouse.AccumulatedX(), 125750);
}

TEST(MouseDevice, EachRecordMovesTheCursorDeviceAndSetsThePosition)
{
    Input::CMouseDevice mouse;
    Input::CCursorDeviceLinear cursor;
    mouse.SetCursorDevice(&cursor);
    Input::SMouseRecord record;
    record.dx = 30;
    record.dy = -5;
    // The absolute position is stored by the mouse, while the cursor device moves by the deltas
    // alone and so ends at 30, not 300.
    record.cursorX = 300;
    record.cursorY = 250;
    record.wheel = 120;
    mouse.Push(record);
    mouse.ProcessOne();
    EXPECT_EQ(mouse.CursorX(), 300);
    EXPECT_EQ(mouse.CursorY(), 250);
    EXPECT_EQ(mouse.AccumulatedWheel(), 120);
    EXPECT_FLOAT_EQ(cursor.X(), 30.0f);
    EXPECT_FLOAT_EQ(cursor.Y(), 0.0f); // kept at the origin
}

} // namespace
