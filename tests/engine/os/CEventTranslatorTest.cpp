/*
 * Feeds hand-made SDL events to the translator and checks the Windows-style messages that come
 * out, with their order, parameters and raw input records. Small builders fill in the event fields
 * a case needs, and the fixture collects the messages of one event at a time. Translator and
 * target live as long as the test, so state carries over between calls: the last key-down shapes
 * later text, and focus events update the target. Tests that depend on such state must keep their
 * calls in order.
 */
#include "engine/os/window/CEventTranslator.h"

#include "engine/os/window/RawInput.h"

#include <gtest/gtest.h>

#include <SDL.h>
#include <cstring>
#include <vector>

namespace {

using Messages = std::vector<Os::SMessage>;

// A made-up handle with no window behind it; the tests just compare its value.
Os::HWND const window = reinterpret_cast<Os::HWND>(0x1000);

SDL_Event Motion(int x, int y, int dx, int dy)
{
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.x = x;
    event.motion.y = y;
    event.motion.xrel = dx;
    event.motion.yrel = dy;
    return event;
}

SDL_Event Button(Uint8 button, bool down, Uint8 clicks = 1)
{
    SDL_Event event{};
    event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.button = button;
    event.button.clicks = clicks;
    // Fixed position, which the button cases expect again as MakeLParam(300, 250).
    event.button.x = 300;
    event.button.y = 250;
    return event;
}

SDL_Event Wheel(int y, bool flipped = false)
{
    SDL_Event event{};
    event.type = SDL_MOUSEWHEEL;
    event.wheel.y = y;
    // SDL marks a flipped wheel by direction and reports its amount with the opposite sign, so the
    // translator has to turn it back.
    event.wheel.direction = flipped ? SDL_MOUSEWHEEL_FLIPPED : SDL_MOUSEWHEEL_NORMAL;
    return event;
}

SDL_Event Key(SDL_Scancode key, bool down, Uint16 modifiers = KMOD_NONE, bool repeat = false)
{
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.keysym.scancode = key;
    event.key.keysym.mod = modifiers;
    event.key.repeat = repeat ? 1 : 0;
    return event;
}

SDL_Event Text(const char* text)
{
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    std::strncpy(event.text.text, text, sizeof(event.text.text) - 1);
    return event;
}

// Takes any window event kind; the close test uses it as well.
SDL_Event Focus(Uint8 kind)
{
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = kind;
    return event;
}

class EventTranslatorTest : public ::testing::Test {
protected:
    Messages Translate(const SDL_Event& event)
    {
        Messages out;
        // The fixture's own target is passed, and a focus event changes its activationReported, so
        // a later call in the same test sees the result of an earlier one.
        translator.Translate(event, target, out);
        return out;
    }

    Os::SRawInput Raw(const Os::SMessage& message)
    {
        EXPECT_EQ(message.message, Os::WM_INPUT);
        Os::SRawInput raw;
        Os::UINT size = sizeof(raw);
        // The message's value is the handle by which the raw record is fetched. The size goes in
        // as the room available, and the return value is the number of bytes copied.
        EXPECT_EQ(Os::GetRawInputData(message.value, Os::RID_INPUT, &raw, &size, 16), sizeof(raw));
        return raw;
    }

    // Bits 16 to 23 hold the scan code: 0x1E0001 gives 0x1E.
    static int ScanCode(const Os::SMessage& message) { return static_cast<int>((message.value >> 16) & 0xFF); }
    // As in Windows key messages, bit 24 marks an extended key, 29 Alt held, 30 a key that was
    // already down, and 31 a release.
    static bool Bit(const Os::SMessage& message, int bit) { return ((message.value >> bit) & 1) != 0; }

    Os::CEventTranslator translator;
    // Starts windowed and with activation already reported; tests that need another state change
    // it first.
    Os::STranslationTarget target{window, false, true};
};

TEST_F(EventTranslatorTest, MotionGivesRawInputThenMouseMove)
{
    const Messages out = Translate(Motion(300, 250, 200, 150));
    // The raw record carries the relative movement, 200 by 150, while the mouse message after it
    // carries the position, 300 by 250.
    ASSERT_EQ(out.size(), 2u);
    const Os::SRawInput raw = Raw(out[0]);
    EXPECT_EQ(raw.mouse.buttonFlags, 0);
    EXPECT_EQ(raw.mouse.lastX, 200);
    EXPECT_EQ(raw.mouse.lastY, 150);
    EXPECT_EQ(out[1].message, Os::WM_MOUSEMOVE);
    EXPECT_EQ(out[1].value, Os::MakeLParam(300, 250));
    EXPECT_EQ(out[1].window, window);
}

TEST_F(EventTranslatorTest, ButtonsAndWheelGiveTheirRawFlags)
{
    // Left and right buttons give a raw record and a window message, the middle and extra buttons
    // and the wheel a raw record alone. A second click within a double click is still an ordinary
    // button-down. A wheel step counts 120, so -2 gives -240, and a flipped 1 gives -120.
    const struct {
        SDL_Event event;
        uint16_t flags;
        int16_t data;
        Os::UINT message; // 0: raw input only
    } cases[] = {
        {Button(SDL_BUTTON_LEFT, true), Os::RI_MOUSE_LEFT_DOWN, 0, Os::WM_LBUTTONDOWN},
        {Button(SDL_BUTTON_LEFT, false), Os::RI_MOUSE_LEFT_UP, 0, Os::WM_LBUTTONUP},
        {Button(SDL_BUTTON_LEFT, true, 2), Os::RI_MOUSE_LEFT_DOWN, 0, Os::WM_LBUTTONDOWN},
        {Button(SDL_BUTTON_RIGHT, true), Os::RI_MOUSE_RIGHT_DOWN, 0, Os::WM_RBUTTONDOWN},
        {Button(SDL_BUTTON_RIGHT, false), Os::RI_MOUSE_RIGHT_UP, 0, Os::WM_RBUTTONUP},
        {Button(SDL_BUTTON_MIDDLE, true), Os::RI_MOUSE_MIDDLE_DOWN, 0, 0},
        {Button(SDL_BUTTON_X1, true), Os::RI_MOUSE_BUTTON_4_DOWN, 0, 0},
        {Button(SDL_BUTTON_X2, false), Os::RI_MOUSE_BUTTON_5_UP, 0, 0},
        {Wheel(1), Os::RI_MOUSE_WHEEL, 120, 0},
        {Wheel(-2), Os::RI_MOUSE_WHEEL, -240, 0},
        {Wheel(1, true), Os::RI_MOUSE_WHEEL, -120, 0},
    };
    for (const auto& test : cases) {
        const Messages out = Translate(test.event);
        ASSERT_EQ(out.size(), test.message != 0 ? 2u : 1u) << test.flags;
        const Os::SRawInput raw = Raw(out[0]);
        EXPECT_EQ(raw.mouse.buttonFlags, test.flags);
        // Wheel data is signed: read as an unsigned 16-bit value, -240 would appear as 65296.
        EXPECT_EQ(static_cast<int16_t>(raw.mouse.buttonData), test.data) << test.flags;
        if (test.message != 0) {
            EXPECT_EQ(out[1].message, test.message);
            EXPECT_EQ(out[1].value, Os::MakeLParam(300, 250));
        }
    }
}

TEST_F(EventTranslatorTest, KeysCarrySetOneScanCodes)
{
    // Up and keypad 8 share scan code 72, so the extended bit alone tells them apart. Keypad Enter
    // is extended for the same reason, as it shares its code with the main Enter key.
    const struct {
        SDL_Scancode key;
        int scanCode;
        bool extended;
    } cases[] = {
        {SDL_SCANCODE_A, 0x1E, false},   {SDL_SCANCODE_UP, 72, true},         {SDL_SCANCODE_KP_8, 72, false},
        {SDL_SCANCODE_LEFT, 75, true},   {SDL_SCANCODE_RIGHT, 77, true},      {SDL_SCANCODE_DOWN, 80, true},
        {SDL_SCANCODE_ESCAPE, 1, false}, {SDL_SCANCODE_KP_ENTER, 0x1C, true}, {SDL_SCANCODE_F12, 0x58, false},
    };
    for (const auto& test : cases) {
        const Messages down = Translate(Key(test.key, true));
        // Not a check for exactly one message, because Escape and keypad Enter add a character
        // after the key-down.
        ASSERT_FALSE(down.empty()) << test.scanCode;
        EXPECT_EQ(down[0].message, Os::WM_KEYDOWN);
        EXPECT_EQ(ScanCode(down[0]), test.scanCode);
        EXPECT_EQ(Bit(down[0], 24), test.extended) << test.scanCode;
        // The low 16 bits are the repeat count, 1 for a single press.
        EXPECT_EQ(down[0].value & 0xFFFF, 1);
        EXPECT_FALSE(Bit(down[0], 30));
        EXPECT_FALSE(Bit(down[0], 31));
        const Messages up = Translate(Key(test.key, false));
        ASSERT_EQ(up.size(), 1u);
        EXPECT_EQ(up[0].message, Os::WM_KEYUP);
        EXPECT_EQ(ScanCode(up[0]), test.scanCode);
        // A release has both bits set: the key was down before, and it is now going up.
        EXPECT_TRUE(Bit(up[0], 30));
        EXPECT_TRUE(Bit(up[0], 31));
    }
    // A key without a scan code in the translator's mapping gives no message at all.
    EXPECT_TRUE(Translate(Key(SDL_SCANCODE_F13, true)).empty());
}

TEST_F(EventTranslatorTest, AltMakesSystemKeysAndRepeatsSetBitThirty)
{
    const Messages alt = Translate(Key(SDL_SCANCODE_X, true, KMOD_LALT));
    ASSERT_EQ(alt.size(), 1u);
    EXPECT_EQ(alt[0].message, Os::WM_SYSKEYDOWN);
    EXPECT_TRUE(Bit(alt[0], 29));
    EXPECT_EQ(Translate(Key(SDL_SCANCODE_X, false, KMOD_LALT))[0].message, Os::WM_SYSKEYUP);
    // Alt itself and F10 are system keys even with no modifier set in the event.
    EXPECT_EQ(Translate(Key(SDL_SCANCODE_LALT, true))[0].message, Os::WM_SYSKEYDOWN);
    EXPECT_EQ(Translate(Key(SDL_SCANCODE_F10, true))[0].message, Os::WM_SYSKEYDOWN);
    // Control together with Alt makes an ordinary key again. Windows treats AltGr as this pair,
    // and AltGr is used for typing.
    EXPECT_EQ(Translate(Key(SDL_SCANCODE_X, true, KMOD_LALT | KMOD_LCTRL))[0].message, Os::WM_KEYDOWN);
    const Messages repeat = Translate(Key(SDL_SCANCODE_X, true, KMOD_NONE, true));
    EXPECT_EQ(repeat[0].message, Os::WM_KEYDOWN);
    // The key was already down, which tells a held key from a fresh press; bit 31 stays clear
    // because it is not a release.
    EXPECT_TRUE(Bit(repeat[0], 30));
    EXPECT_FALSE(Bit(repeat[0], 31));
}

TEST_F(EventTranslatorTest, TypedTextFollowsTheKeyWithItsLongParameter)
{
    // Without an earlier key-down to copy from, the parameter is a bare repeat count of 1.
    EXPECT_EQ(Translate(Text("a"))[0].value, 1); // no key-down yet
    const Messages key = Translate(Key(SDL_SCANCODE_A, true));
    ASSERT_EQ(key.size(), 1u);
    const Messages text = Translate(Text("a"));
    ASSERT_EQ(text.size(), 1u);
    EXPECT_EQ(text[0].message, Os::WM_CHAR);
    EXPECT_EQ(text[0].word, 97u);
    // SDL sends the text apart from the key, so the translator remembers the last key-down's
    // parameter and the character carries the scan code of A.
    EXPECT_EQ(text[0].value, key[0].value);
}

TEST_F(EventTranslatorTest, ControlKeysMakeTheirOwnCharacters)
{
    // SDL sends no text event for these keys, so the key-down has to add the character itself.
    // Delete, arrows and function keys have none.
    const struct {
        SDL_Scancode key;
        int character; // -1: none
    } cases[] = {
        {SDL_SCANCODE_RETURN, 13}, {SDL_SCANCODE_KP_ENTER, 13}, {SDL_SCANCODE_BACKSPACE, 8}, {SDL_SCANCODE_TAB, 9},
        {SDL_SCANCODE_ESCAPE, 27}, {SDL_SCANCODE_DELETE, -1},   {SDL_SCANCODE_UP, -1},       {SDL_SCANCODE_F1, -1},
    };
    for (const auto& test : cases) {
        const Messages out = Translate(Key(test.key, true));
        ASSERT_EQ(out.size(), test.character < 0 ? 1u : 2u) << test.key;
        if (test.character >= 0) {
            EXPECT_EQ(out[1].message, Os::WM_CHAR);
            EXPECT_EQ(out[1].word, static_cast<Os::WPARAM>(test.character));
            EXPECT_EQ(out[1].value, out[0].value);
        }
    }
    // Control held suppresses the character, so the key-down stands alone.
    EXPECT_EQ(Translate(Key(SDL_SCANCODE_RETURN, true, KMOD_LCTRL)).size(), 1u);
    // A held key makes a new character on every repeat, so holding Backspace goes on deleting.
    EXPECT_EQ(Translate(Key(SDL_SCANCODE_BACKSPACE, true, KMOD_NONE, true)).size(), 2u);
}

TEST_F(EventTranslatorTest, TextBecomesWindows1252AndDropsTheRest)
{
    std::vector<Os::WPARAM> bytes;
    for (const Os::SMessage& message : Translate(Text("\xc3\xa9\xe2\x82\xac\xc3\xbc\xe2\x9c\x93"))) {
        bytes.push_back(message.word);
    }
    EXPECT_EQ(bytes, (std::vector<Os::WPARAM>{0xE9, 0x80, 0xFC}));
    // A byte that cannot start a sequence and a lead byte cut off by the end are both skipped,
    // which leaves just the "b". The literal is split because "b" is a hex digit and would
    // otherwise join the escape before it.
    EXPECT_EQ(Translate(Text("\xff"
                             "b\xc3"))
                  .size(),
              1u); // malformed bytes are skipped
}

TEST_F(EventTranslatorTest, WindowsKeysAreSwallowedOnlyInActiveFullScreen)
{
    EXPECT_EQ(ScanCode(Translate(Key(SDL_SCANCODE_LGUI, true))[0]), 0x5B);
    // From here both press and release of the Windows keys vanish, so the application does not see
    // half a key stroke.
    target.fullScreen = true;
    EXPECT_TRUE(Translate(Key(SDL_SCANCODE_LGUI, true)).empty());
    EXPECT_TRUE(Translate(Key(SDL_SCANCODE_RGUI, false)).empty());
    // With Alt held the key gets through even in full screen, as a system key.
    EXPECT_EQ(Translate(Key(SDL_SCANCODE_LGUI, true, KMOD_LALT))[0].message, Os::WM_SYSKEYDOWN);
    // Full screen alone is not enough: until activation has been reported, the key passes as
    // usual.
    target.activationReported = false;
    EXPECT_EQ(Translate(Key(SDL_SCANCODE_LGUI, true)).size(), 1u);
}

TEST_F(EventTranslatorTest, FocusChangesReportActivationOnlyWhenItChanges)
{
    target.activationReported = false;
    const Messages gained = Translate(Focus(SDL_WINDOWEVENT_FOCUS_GAINED));
    // Gaining focus adds a cursor message after the activation, so the cursor can be set anew;
    // losing it gives the activation message alone.
    ASSERT_EQ(gained.size(), 2u);
    EXPECT_EQ(gained[0].message, Os::WM_ACTIVATEAPP);
    EXPECT_EQ(gained[0].word, 1u);
    EXPECT_EQ(gained[1].message, Os::WM_SETCURSOR);
    EXPECT_TRUE(target.activationReported);
    // The first event set activationReported, so a repeated gain changes nothing and stays silent.
    // The repeated loss below works the same way.
    EXPECT_TRUE(Translate(Focus(SDL_WINDOWEVENT_FOCUS_GAINED)).empty());
    const Messages lost = Translate(Focus(SDL_WINDOWEVENT_FOCUS_LOST));
    ASSERT_EQ(lost.size(), 1u);
    EXPECT_EQ(lost[0].word, 0u);
    EXPECT_TRUE(Translate(Focus(SDL_WINDOWEVENT_FOCUS_LOST)).empty());
}

TEST_F(EventTranslatorTest, CloseAndQuitBecomeWmClose)
{
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // Quitting the application and closing the window end in the same message, so one handler
    // covers both.
    EXPECT_EQ(Translate(quit)[0].message, Os::WM_CLOSE);
    EXPECT_EQ(Translate(Focus(SDL_WINDOWEVENT_CLOSE))[0].message, Os::WM_CLOSE);
}

} // namespace
