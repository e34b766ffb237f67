/*
 * Drives the window manager with hand-made window messages and checks where each one ends up:
 * keyboard, mouse, application, sound or display mode. Messages go in directly through
 * HandleWindowMessage, or through the Os queue where raw input or Run is tested. The fake
 * application counts frames and messages, while the recorded window operations and audio calls
 * share one list, so their order can be compared. A new manager starts inactive, which is why
 * several tests send an activation message first.
 */
#include "engine/platform/CWindowManager.h"

#include "CFakeApplication.h"
#include "engine/os/window/MessageQueue.h"
#include "engine/os/window/RawInput.h"
#include "engine/os/window/Video.h"
#include "engine/platform/GuiMessageHook.h"
#include "engine/platform/IAudioService.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace {

// Window operations and audio calls land here in one sequence. SetUp clears it, and so does
// Create.
std::vector<std::string> operations;

class CRecordingOperations final : public Application::IWindowOperations {
public:
    bool ChangeDisplayMode(const Os::SDisplayMode& mode) override
    {
        operations.push_back("mode " + std::to_string(mode.width) + "x" + std::to_string(mode.height));
        return true;
    }
    void RestoreDesktopMode() override { operations.push_back("desktop"); }
    void ShowWindow() override { operations.push_back("show"); }
    void MinimizeWindow() override { operations.push_back("minimise"); }
};

class CRecordingAudio final : public Application::IAudioService {
public:
    void PauseAll() override { operations.push_back("pause"); }
    void ResumeAll() override { operations.push_back("resume"); }
    void Commit() override { operations.push_back("commit"); }
    void Shutdown() override {}
    Audio::CAudioManager* Manager() override { return nullptr; }
};

// A GUI hook that claims whatever it is shown, so that nothing is left for the mouse.
bool TakeEverything(Os::UINT, Os::WPARAM, Os::LPARAM)
{
    return true;
}

class WindowManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Os::StartVideo());
        // Messages left over from an earlier test would otherwise be delivered to this test's
        // window.
        Os::ClearMessageQueue();
        operations.clear();
        manager.SetApplication(&application);
        manager.SetWindowOperations(&recorder);
    }
    void TearDown() override
    {
        // The hook is global and would go on taking messages in the next test. The manager is
        // destroyed while the video system still runs, and the queue is emptied after that.
        Application::SetGuiMessageHook(nullptr);
        manager.Destroy();
        Os::ClearMessageQueue();
        Os::StopVideo();
    }

    void Create(bool fullScreen)
    {
        Application::SWindowParams params;
        params.width = 640;
        params.height = 480;
        params.fullScreen = fullScreen;
        params.title = L"Dravmoor";
        ASSERT_TRUE(manager.Create(params));
        // Drops what the creation itself recorded, so that a test sees only what follows.
        operations.clear();
    }

    // Calls the manager's handler at once and returns its answer, without passing through the
    // queue.
    Os::LRESULT Handle(Os::UINT message, Os::WPARAM word = 0, Os::LPARAM value = 0)
    {
        return manager.HandleWindowMessage(Os::GetActiveWindow(), message, word, value);
    }

    // Posts a raw mouse record and lets it through the queue to the window.
    void DeliverRawInput(uint16_t buttonFlags, Os::SPoint cursor)
    {
        Os::SRawMouse mouse;
        mouse.buttonFlags = buttonFlags;
        mouse.lastX = 3;
        // The message carries only a handle to the stored record, so the record has to be stored
        // before the message is posted.
        Os::PostMessage(Os::GetActiveWindow(), Os::WM_INPUT, 0, Os::StoreRawInput(mouse, cursor));
        Os::SMessage message;
        while (Os::PeekMessage(message)) {
            Os::DispatchMessage(message);
        }
    }

    PlatformTest::CFakeApplication application;
    CRecordingOperations recorder;
    Application::CWindowManager manager;
};

TEST_F(WindowManagerTest, KeyAndCharacterMessagesReachOnlyTheKeyboard)
{
    Create(false);
    manager.GetKeyboard()->SetTextCapture(true);
    // The scan code sits in bits 16 to 23, here 0x48 or 72. The top two bits, set for a key that
    // was down and is going up, make this a release.
    const Os::LPARAM up = static_cast<Os::LPARAM>(0xC0480001u);
    for (Os::UINT message : {Os::WM_KEYDOWN, Os::WM_SYSKEYDOWN}) {
        EXPECT_EQ(Handle(message, 0, 0x00480001), 0);
    }
    for (Os::UINT message : {Os::WM_KEYUP, Os::WM_SYSKEYUP}) {
        EXPECT_EQ(Handle(message, 0, up), 0);
    }
    // Characters arrive as Windows-1252 bytes: 0xE9 keeps its value as U+00E9, but 0x80 has to
    // become the euro sign, U+20AC.
    Handle(Os::WM_CHAR, 0xE9, 1);
    Handle(Os::WM_CHAR, 0x80, 1);
    EXPECT_TRUE(application.messages.empty());
    Input::CKeyboardDevice& keyboard = *manager.GetKeyboard();
    keyboard.ProcessOne();
    EXPECT_EQ(keyboard.IsKeyDown(72), 1);
    int steps = 1;
    while (keyboard.HasEvents()) {
        keyboard.ProcessOne();
        ++steps;
    }
    // Two presses and two releases, as the system key messages count like the plain ones.
    // Character messages add no key events.
    EXPECT_EQ(steps, 4);
    EXPECT_EQ(keyboard.IsKeyDown(72), 0);
    EXPECT_EQ(keyboard.TypedText(), (std::vector<wchar_t>{L'\u00e9', L'\u20ac'}));
}

TEST_F(WindowManagerTest, RawInputBecomesOneScaledRecordUnlessTheGuiTookIt)
{
    Create(false);
    Handle(Os::WM_ACTIVATEAPP, 1);
    // The fake application doubles the position, so 150, 100 arrives as 300, 200, while the motion
    // of 3 stays unscaled.
    DeliverRawInput(Os::RI_MOUSE_LEFT_DOWN | Os::RI_MOUSE_BUTTON_5_UP, {150, 100});
    Input::CMouseDevice& mouse = *manager.GetMouse();
    ASSERT_TRUE(mouse.HasRecords());
    EXPECT_TRUE(mouse.ProcessOne());
    EXPECT_EQ(mouse.CursorX(), 300);
    EXPECT_EQ(mouse.CursorY(), 200);
    EXPECT_EQ(mouse.AccumulatedX(), 3);
    EXPECT_TRUE(mouse.IsHeld(0));
    EXPECT_TRUE(mouse.IsHeld(3)); // the left button's second slot
    EXPECT_FALSE(mouse.IsHeld(1));
    Application::SetGuiMessageHook(TakeEverything);
    DeliverRawInput(Os::RI_MOUSE_LEFT_UP, {10, 10});
    EXPECT_FALSE(mouse.HasRecords());
    EXPECT_TRUE(application.messages.empty());
}

TEST_F(WindowManagerTest, RawInputWhileInactiveIsNotKept)
{
    Create(false);
    DeliverRawInput(Os::RI_MOUSE_LEFT_UP, {10, 10});
    EXPECT_FALSE(manager.GetMouse()->HasRecords());
    EXPECT_EQ(Handle(Os::WM_INPUT, 0, 0), 0); // an unknown handle is ignored
}

TEST_F(WindowManagerTest, SetCursorAnswersWhetherActive)
{
    Create(false);
    EXPECT_EQ(Handle(Os::WM_SETCURSOR), 0);
    Handle(Os::WM_ACTIVATEAPP, 1);
    // A nonzero answer tells the system that the cursor has been dealt with, which the manager
    // claims only while it is active.
    EXPECT_EQ(Handle(Os::WM_SETCURSOR), 1);
}

TEST_F(WindowManagerTest, OtherMessagesGoToTheApplication)
{
    Create(false);
    // The answer to the system is 0 whether or not the application handled the message.
    for (bool handled : {true, false}) {
        application.handleResult = handled;
        EXPECT_EQ(Handle(Os::WM_APP + 1, 42, -7), 0);
        ASSERT_FALSE(application.messages.empty());
        EXPECT_EQ(application.messages.back().message, Os::WM_APP + 1);
        EXPECT_EQ(application.messages.back().word, 42u);
        EXPECT_EQ(application.messages.back().value, -7);
    }
    // The power message stops at the manager, so the count stays at the two messages from the
    // loop.
    Handle(Os::WM_POWERBROADCAST);
    EXPECT_EQ(application.messages.size(), 2u);
}

TEST_F(WindowManagerTest, FullScreenGivesTheDesktopBackWhileInactive)
{
    CRecordingAudio audio;
    manager.SetAudio(&audio);
    Create(true);
    // Leaving pauses the sound before it minimises the window and gives the desktop mode back.
    // Returning sets the 640x480 mode before the window is shown again, so it appears in its own
    // mode.
    Handle(Os::WM_ACTIVATEAPP, 0);
    EXPECT_FALSE(manager.IsActive());
    EXPECT_EQ(operations, (std::vector<std::string>{"pause", "commit", "minimise", "desktop"}));
    operations.clear();
    Handle(Os::WM_ACTIVATEAPP, 1);
    EXPECT_TRUE(manager.IsActive());
    EXPECT_EQ(operations, (std::vector<std::string>{"resume", "commit", "mode 640x480", "show"}));
}

TEST_F(WindowManagerTest, ActivationWithoutAudioOrInAWindowChangesOnlyWhatItMust)
{
    Create(true);
    Handle(Os::WM_ACTIVATEAPP, 1); // no audio manager yet
    EXPECT_EQ(operations, (std::vector<std::string>{"mode 640x480", "show"}));
    // The same manager can be created again after Destroy. As a plain window it touches neither
    // the display mode nor the window when activation changes.
    manager.Destroy();
    Create(false);
    Handle(Os::WM_ACTIVATEAPP, 0);
    Handle(Os::WM_ACTIVATEAPP, 1);
    EXPECT_TRUE(operations.empty());
    EXPECT_TRUE(manager.IsActive());
}

TEST_F(WindowManagerTest, ShowActivatesAtOnceAndFramesRun)
{
    Create(false);
    manager.Show();
    EXPECT_TRUE(manager.IsActive());
    // Run ends by itself here, because the fake starts quitting in its third frame.
    application.quitAfterFrames = 3;
    manager.Run();
    EXPECT_EQ(application.frames, 3);
}

TEST_F(WindowManagerTest, WhileInactiveMessagesAreHandledButNoFrameRuns)
{
    Create(false);
    for (Os::UINT code = 1; code <= 5; ++code) {
        Os::PostMessage(Os::GetActiveWindow(), Os::WM_APP + code, 0, 0);
    }
    // Posted behind the five messages, so the loop has to work through them before it sees the
    // quit.
    Os::PostQuitMessage(0);
    const auto start = std::chrono::steady_clock::now();
    manager.Run();
    // A loose bound that fails if the inactive loop sleeps so long per message that these six take
    // a second.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    EXPECT_EQ(application.frames, 0);
    EXPECT_EQ(application.messages.size(), 5u);
    EXPECT_EQ(application.quitRequests, 1);
}

TEST_F(WindowManagerTest, QuitWhileActiveRunsOneLastFrame)
{
    Create(false);
    Handle(Os::WM_ACTIVATEAPP, 1);
    // Closing only asks the application to quit. The fake acts on the request in its next frame,
    // hence exactly one frame.
    Handle(Os::WM_CLOSE);
    manager.Run();
    EXPECT_EQ(application.quitRequests, 1);
    EXPECT_EQ(application.frames, 1);
    // The quit message is meant for the manager's loop and must not be passed on.
    for (const Application::SWindowMessage& message : application.messages) {
        EXPECT_NE(message.message, Os::WM_QUIT);
    }
}

TEST_F(WindowManagerTest, DestroyInFullScreenRestoresTheDesktop)
{
    application.config.fullScreen = true;
    Create(true);
    manager.Destroy();
    EXPECT_EQ(operations, std::vector<std::string>{"desktop"});
    EXPECT_EQ(Os::GetActiveWindow(), nullptr);
}

} // namespace
