/*
 * Runs a linear cursor through a table of moves and checks where each one ends, covering
 * sensitivity, inversion and the limits of its range in one loop.
 */
#include "engine/platform/CCursorDevice.h"

#include <gtest/gtest.h>

namespace {

struct SCursorCase {
    float startX, startY;
    float deltaX, deltaY;
    float sensitivityX;
    bool invertX;
    float endX, endY;
};

TEST(CursorDevice, MovesBySensitivityAndInversionWithinItsRange)
{
    // The first row would reach 1100, 800 and stops at 1024, 768. The third doubles x alone, so 10
    // becomes 20 while y stays 10.
    const SCursorCase cases[] = {
        {1000, 700, 100, 100, 1, false, 1024, 768},
        {10, 10, -50, -50, 1, false, 0, 0},
        {0, 0, 10, 10, 2, false, 20, 10},
        {100, 0, 10, 0, 1, true, 90, 0},
    };
    for (const SCursorCase& test : cases) {
        Input::CCursorDeviceLinear cursor;
        cursor.SetPosition(test.startX, test.startY);
        cursor.SetSensitivity(test.sensitivityX, 1);
        cursor.SetInverted(test.invertX, false);
        const float delta[2] = {test.deltaX, test.deltaY};
        cursor.MoveBy(delta);
        EXPECT_FLOAT_EQ(cursor.X(), test.endX) << test.startX << "," << test.startY;
        EXPECT_FLOAT_EQ(cursor.Y(), test.endY) << test.startX << "," << test.startY;
    }
}

} // namespace
