/*
 * Feeds key events and mouse records into real devices and checks how the input mapper turns them
 * into axes, step by step. The fixture joins a keyboard, a mouse and one shared cursor; a test
 * pushes input, calls Update and then reads the cursor or an axis. Update answers true once no
 * input is left waiting, and also when there are no devices.
 */
#include "engine/platform/CInputMapper.h"

#include "engine/platform/CCursorDevice.h"
#include "engine/platform/CKeyboardDevice.h"
#include "engine/platform/CMouseDevice.h"

#include <gtest/gtest.h>

namespace {

class InputMapperTest : public ::testing::Test {
protected:
    InputMapperTest()
    {
        mouse.SetCursorDevice(&cursor);
        mapper.SetCursorDevice(&cursor);
    }

    void PushMotion(int dx)
    {
        Input::SMouseRecord record;
        record.dx = dx;
        mouse.Push(record);
    }

    Input::CKeyboardDevice keyboard;
    Input::CMouseDevice mouse;
    Input::CCursorDeviceLinear cursor;
    // Declared last because it takes the addresses of the two devices, which are thus built before
    // it and destroyed after it.
    Input::CInputMapper mapper{&keyboard, &mouse};
};

TEST_F(InputMapperTest, KeyEventsAreTakenOnePerStepBeforeTheMouse)
{
    keyboard.Push(30, true);
    keyboard.Push(30, false);
    keyboard.Push(31, true);
    PushMotion(100);
    EXPECT_FALSE(mapper.Update());
    EXPECT_FALSE(mapper.Update());
    EXPECT_FLOAT_EQ(cursor.X(), 0.0f);
    EXPECT_TRUE(mapper.Update()); // the last key event, then the mouse record
    EXPECT_FLOAT_EQ(cursor.X(), 100.0f);
    EXPECT_FALSE(mapper.HasPendingInput());
}

TEST_F(InputMapperTest, AKeyAxisFiresOnlyInItsReleaseStep)
{
    keyboard.Push(1, true);
    keyboard.Push(1, false);
    mapper.Update();
    EXPECT_FALSE(mapper.KeyAxis(1).pressed);
    mapper.Update();
    EXPECT_TRUE(mapper.KeyAxis(1).pressed);
    EXPECT_FLOAT_EQ(mapper.KeyAxis(1).value, 1.0f);
    mapper.Update();
    EXPECT_FALSE(mapper.KeyAxis(1).pressed);
    EXPECT_TRUE(mapper.KeyAxis(1).previouslyPressed);
}

TEST_F(InputMapperTest, MotionAxesUseThresholdsWithHysteresis)
{
    // 717 / 1024 is about 0.700 and presses the axis. 400 (0.39) keeps it pressed and 300 (0.29)
    // lets it go, so the rows depend on their order.
    const struct {
        int dx;
        bool pressed;
    } steps[] = {{717, true}, {400, true}, {300, false}};
    for (const auto& step : steps) {
        PushMotion(step.dx);
        mapper.Update();
        EXPECT_FLOAT_EQ(mapper.MouseAxis(0).value, step.dx / 1024.0f) << step.dx;
        EXPECT_EQ(mapper.MouseAxis(0).pressed, step.pressed) << step.dx;
        EXPECT_FLOAT_EQ(mapper.MouseAxis(1).value, 0.0f);
    }
}

TEST_F(InputMapperTest, ButtonAxesFollowTheHeldButtons)
{
    Input::SMouseRecord record;
    // Button slot 1 answers on mouse axis 7, and axis 6 must not react to it.
    record.buttons[1] = Input::ButtonPressed;
    mouse.Push(record);
    mapper.Update();
    EXPECT_TRUE(mapper.MouseAxis(7).pressed);
    EXPECT_FALSE(mapper.MouseAxis(6).pressed);
}

TEST(InputMapper, WorksWithoutDevices)
{
    Input::CInputMapper mapper(nullptr, nullptr);
    EXPECT_FALSE(mapper.HasPendingInput());
    EXPECT_TRUE(mapper.Update());
}

} // namespace
