/*
 * Checks a Windows-style message queue on top of SDL. Sending calls the window procedure at once,
 * posting leaves a message waiting until PeekMessage takes it, and SDL events are turned into
 * messages on the way. The fixture gives each test a window whose procedure logs what reaches it,
 * and Drain collects all that is waiting. At the end the window is destroyed first, then the queue
 * is cleared and video stopped.
 */
#include "engine/os/window/MessageQueue.h"

#include "engine/os/window/DisplayModes.h"
#include "engine/os/window/Video.h"

#include <gtest/gtest.h>

#include <SDL.h>
#include <string>
#include <vector>

namespace {

// Nesting is a plain function without access to the fixture, so its logs live at file scope and
// SetUp has to empty them.
std::vector<std::string> trace;
std::vector<Os::UINT> dispatched;

// Handling WM_APP + 1 sends WM_APP + 2 from inside, so the trace shows whether the nested call
// finished before the outer one went on. The results 7 and 9 differ so that a test can tell whose
// answer came back.
Os::LRESULT Nesting(Os::HWND window, Os::UINT message, Os::WPARAM, Os::LPARAM)
{
    dispatched.push_back(message);
    if (message == Os::WM_APP + 1) {
        trace.push_back("outer");
        const Os::LRESULT inner = Os::SendMessage(window, Os::WM_APP + 2, 0, 0);
        trace.push_back("outer-end " + std::to_string(inner));
        return 7;
    }
    if (message == Os::WM_APP + 2) {
        trace.push_back("inner");
        return 9;
    }
    return 0;
}

class MessageQueueTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Os::StartVideo());
        Os::ClearMessageQueue();
        trace.clear();
        dispatched.clear();
        window = Os::CWindow::Create({L"Dravmoor", 320, 200}, Nesting);
        ASSERT_NE(window, nullptr);
    }
    void TearDown() override
    {
        window.reset();
        Os::ClearMessageQueue();
        Os::StopVideo();
    }

    // Takes every message that is waiting (SDL's own included).
    std::vector<Os::SMessage> Drain()
    {
        std::vector<Os::SMessage> taken;
        Os::SMessage message;
        while (Os::PeekMessage(message)) {
            taken.push_back(message);
        }
        return taken;
    }

    std::unique_ptr<Os::CWindow> window;
};

TEST_F(MessageQueueTest, SendIsSynchronousAndReentrant)
{
    EXPECT_EQ(Os::SendMessage(window.get(), Os::WM_APP + 1, 0, 0), 7);
    EXPECT_EQ(trace, (std::vector<std::string>{"outer", "inner", "outer-end 9"}));
    // Without a window there is no procedure to call, so the result is 0 and not the 7 that
    // Nesting would return.
    EXPECT_EQ(Os::SendMessage(nullptr, Os::WM_APP + 1, 0, 0), 0);
    EXPECT_TRUE(Drain().empty()); // nothing was queued
}

TEST_F(MessageQueueTest, PostedMessagesComeInOrderAndQuitComesLastOnce)
{
    // Quit is posted first on purpose: it must still wait until the other two messages are taken,
    // and then bring its exit code 3 in word.
    Os::PostQuitMessage(3);
    Os::PostMessage(window.get(), Os::WM_APP + 5, 11, -12);
    Os::PostMessage(window.get(), Os::WM_APP + 6, 0, 0);
    const std::vector<Os::SMessage> taken = Drain();
    // Drain goes on until nothing is left, so a count of three also proves that quit is handed out
    // only once.
    ASSERT_EQ(taken.size(), 3u);
    EXPECT_EQ(taken[0].message, Os::WM_APP + 5);
    EXPECT_EQ(taken[0].word, 11u);
    EXPECT_EQ(taken[0].value, -12);
    EXPECT_EQ(taken[1].message, Os::WM_APP + 6);
    EXPECT_EQ(taken[2].message, Os::WM_QUIT);
    EXPECT_EQ(taken[2].window, nullptr);
    EXPECT_EQ(taken[2].word, 3u);
}

TEST_F(MessageQueueTest, DispatchReachesTheWindowButQuitReachesNothing)
{
    EXPECT_EQ(Os::DispatchMessage({window.get(), Os::WM_APP + 2, 0, 0}), 9);
    EXPECT_EQ(Os::DispatchMessage({nullptr, Os::WM_QUIT, 0, 0}), 0);
    // There is one entry only, because the quit message gave 0 without a call to Nesting.
    EXPECT_EQ(dispatched, std::vector<Os::UINT>{Os::WM_APP + 2});
}

TEST_F(MessageQueueTest, ParametersHoldPointers)
{
    int target = 0;
    // Both parameter types must be as wide as a pointer; a narrower one would cut the address on
    // its way through the queue.
    Os::PostMessage(window.get(), Os::WM_APP + 5, reinterpret_cast<Os::WPARAM>(&target),
                    reinterpret_cast<Os::LPARAM>(&target));
    const std::vector<Os::SMessage> taken = Drain();
    ASSERT_EQ(taken.size(), 1u);
    EXPECT_EQ(reinterpret_cast<int*>(taken[0].word), &target);
    EXPECT_EQ(reinterpret_cast<int*>(taken[0].value), &target);
}

TEST_F(MessageQueueTest, PushedSdlEventsArriveAsMessagesAndMoveTheCursor)
{
    SDL_Event event{};
    // The event is zeroed and so names no window of its own, yet the resulting messages have to
    // carry the window of the fixture.
    event.type = SDL_MOUSEMOTION;
    event.motion.x = 120;
    event.motion.y = 80;
    ASSERT_EQ(SDL_PushEvent(&event), 1);
    std::vector<Os::UINT> codes;
    for (const Os::SMessage& message : Drain()) {
        codes.push_back(message.message);
        EXPECT_EQ(message.window, window.get());
    }
    // One motion event gives two messages, the raw input before the cursor move.
    EXPECT_EQ(codes, (std::vector<Os::UINT>{Os::WM_INPUT, Os::WM_MOUSEMOVE}));
    // The cursor position is kept in screen coordinates, so it is converted back before it is
    // compared with the event.
    const Os::SPoint client = Os::ScreenToClient(window.get(), Os::GetCursorPos());
    EXPECT_EQ(client.x, 120);
    EXPECT_EQ(client.y, 80);
}

TEST_F(MessageQueueTest, WindowsKeysAreSwallowedWhileTheFullScreenGameIsActive)
{
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.scancode = SDL_SCANCODE_LGUI;
    // The key is swallowed while the window is reported active and the display mode is changed.
    // RestoreDesktopMode ends the second condition, and the same event then arrives as a key
    // message.
    window->SetActivationReported(true);
    ASSERT_TRUE(Os::ChangeDisplayMode({320, 200, 32}));
    ASSERT_EQ(SDL_PushEvent(&event), 1);
    EXPECT_TRUE(Drain().empty());
    Os::RestoreDesktopMode();
    ASSERT_EQ(SDL_PushEvent(&event), 1);
    const std::vector<Os::SMessage> taken = Drain();
    ASSERT_EQ(taken.size(), 1u);
    EXPECT_EQ(taken[0].message, Os::WM_KEYDOWN);
}

TEST(MessageParameters, PositionsPackLikeWindows)
{
    EXPECT_EQ(Os::MakeLParam(300, 250), 250 * 65536 + 300);
    // Each argument is cut to 16 bits: 0x1FFFF leaves 0xFFFF and 0x10002 leaves 2, so an oversized
    // low part cannot spill into the high half.
    EXPECT_EQ(Os::MakeLParam(0x1FFFF, 0x10002), 0x0002FFFF);
    EXPECT_EQ(Os::LoWord(0xABCD1234u), 0x1234u);
    EXPECT_EQ(Os::HiWord(0xABCD1234u), 0xABCDu);
}

} // namespace
