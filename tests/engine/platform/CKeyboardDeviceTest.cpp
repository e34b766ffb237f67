/*
 * Pushes scan codes into a keyboard device and steps it, checking held and released keys, bad
 * codes, overflow and typed text. Push only queues an event; the key state changes when ProcessOne
 * takes it, and the result tells whether the queue is now empty.
 */
#include "engine/platform/CKeyboardDevice.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Keys = std::vector<unsigned>;

TEST(KeyboardDevice, ReleasedListsOnlyTheKeyThatWentUp)
{
    Input::CKeyboardDevice keyboard;
    keyboard.Push(80, true);
    keyboard.Push(72, true);
    keyboard.Push(80, false);
    keyboard.ProcessOne();
    EXPECT_FALSE(keyboard.ProcessOne()); // one event left
    EXPECT_EQ(keyboard.GetHeldKeys(), (Keys{72, 80}));
    EXPECT_EQ(keyboard.IsKeyDown(72), 1);
    EXPECT_TRUE(keyboard.ProcessOne());
    EXPECT_EQ(keyboard.GetReleasedKeys(), (Keys{80}));
    EXPECT_EQ(keyboard.GetHeldKeys(), (Keys{72}));
    // A step without an event still counts as a step and clears the released list of the one
    // before.
    keyboard.ProcessOne();
    EXPECT_TRUE(keyboard.GetReleasedKeys().empty());
}

TEST(KeyboardDevice, ScanCodesOutOfRangeAreConsumedWithoutEffect)
{
    Input::CKeyboardDevice keyboard;
    keyboard.Push(30, true);
    keyboard.ProcessOne();
    // A bad code still uses up its step, so it cannot block the queue, and key 30 stays held
    // throughout.
    for (int scanCode : {238, 300, -1}) {
        keyboard.Push(scanCode, true);
        EXPECT_TRUE(keyboard.ProcessOne()) << scanCode;
        EXPECT_EQ(keyboard.GetHeldKeys(), (Keys{30})) << scanCode;
        EXPECT_EQ(keyboard.IsKeyDown(scanCode), 0) << scanCode;
    }
}

TEST(KeyboardDevice, AFullQueueKeepsTheNewestFifty)
{
    Input::CKeyboardDevice keyboard;
    // 51 presses are one too many for the queue, so code 1 is dropped and code 2 is the oldest to
    // arrive.
    for (int scanCode = 1; scanCode <= 51; ++scanCode) {
        keyboard.Push(scanCode, true);
    }
    int steps = 0;
    while (keyboard.HasEvents()) {
        keyboard.ProcessOne();
        ++steps;
    }
    EXPECT_EQ(steps, 50);
    EXPECT_EQ(keyboard.IsKeyDown(1), 0);
    EXPECT_EQ(keyboard.IsKeyDown(2), 1);
}

TEST(KeyboardDevice, CharactersAreKeptOnlyWhileTextIsCaptured)
{
    Input::CKeyboardDevice keyboard;
    keyboard.AddCharacter(L'a');
    keyboard.SetTextCapture(true);
    keyboard.AddCharacter(L'b');
    EXPECT_EQ(keyboard.TypedText(), std::vector<wchar_t>{L'b'});
}

} // namespace
