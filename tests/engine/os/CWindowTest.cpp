/*
 * Drives SDL windows through creation, first show and destruction, with a window procedure that
 * only records what it is sent. The record and the message queue are global, so the fixture
 * empties both before a test starts. Each window is a local of its test and is therefore destroyed
 * before TearDown restores the desktop mode and stops video.
 */
#include "engine/os/window/CWindow.h"

#include "engine/os/gl/GlAttributes.h"
#include "engine/os/window/DisplayModes.h"
#include "engine/os/window/MessageQueue.h"
#include "engine/os/window/Video.h"

#include <gtest/gtest.h>

#include <SDL.h>
#include <vector>

namespace {

std::vector<Os::SMessage> received;

Os::LRESULT Record(Os::HWND window, Os::UINT message, Os::WPARAM word, Os::LPARAM value)
{
    received.push_back({window, message, word, value});
    return 0;
}

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Os::StartVideo());
        received.clear();
        Os::ClearMessageQueue();
    }
    void TearDown() override
    {
        Os::RestoreDesktopMode();
        Os::ClearMessageQueue();
        Os::StopVideo();
    }
};

TEST_F(WindowTest, IsTheActiveWindowFromCreationToDestruction)
{
    Os::SetGlAttributes({});
    auto window = Os::CWindow::Create({L"Dravmoor \u00e9", 640, 480}, Record);
    ASSERT_NE(window, nullptr);
    EXPECT_NE(window->SdlWindow(), nullptr);
    EXPECT_EQ(Os::GetActiveWindow(), window.get());
    // The title goes in as wide characters and reaches SDL as UTF-8: U+00E9 becomes the two bytes
    // C3 A9.
    EXPECT_STREQ(SDL_GetWindowTitle(window->SdlWindow()), "Dravmoor \xc3\xa9");
    EXPECT_EQ(SDL_GetWindowFlags(window->SdlWindow()) & SDL_WINDOW_OPENGL, SDL_WINDOW_OPENGL);
    window.reset();
    EXPECT_EQ(Os::GetActiveWindow(), nullptr);
}

TEST_F(WindowTest, FirstShowReportsTheActivationBeforeItReturns)
{
    auto window = Os::CWindow::Create({L"Dravmoor", 320, 200}, Record);
    ASSERT_NE(window, nullptr);
    window->Show();
    // Nothing has taken messages from the queue yet, so a recorded message means that Show itself
    // called the procedure.
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].message, Os::WM_ACTIVATEAPP);
    EXPECT_EQ(received[0].word, 1u);
    EXPECT_TRUE(window->ActivationReported());
    window->Show();
    EXPECT_EQ(received.size(), 1u); // still active: nothing new
}

TEST_F(WindowTest, QueuedMessagesOfADestroyedWindowAreDropped)
{
    auto window = Os::CWindow::Create({L"Dravmoor", 320, 200}, Record);
    ASSERT_NE(window, nullptr);
    Os::PostMessage(window.get(), Os::WM_APP + 1, 0, 0);
    window.reset();
    Os::SMessage message;
    // Other messages may still be waiting after the destruction; only the one posted to the dead
    // window must be gone.
    while (Os::PeekMessage(message)) {
        EXPECT_NE(message.message, Os::WM_APP + 1);
    }
}

TEST_F(WindowTest, HeadlessFullScreenIsAPlainWindowOfTheModeSize)
{
    ASSERT_TRUE(Os::IsHeadless());
    // This mode overrides the 320 by 200 asked for below, so the client area comes out as 1280 by
    // 1024.
    ASSERT_TRUE(Os::ChangeDisplayMode({1280, 1024, 32}));
    auto window = Os::CWindow::Create({L"Dravmoor", 320, 200}, Record);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->ClientSize().x, 1280);
    EXPECT_EQ(window->ClientSize().y, 1024);
}

} // namespace
