// A small application on the real runner, for the window and input tests:
// it opens the game's window, logs what the window procedure and the input
// devices receive, one line each on standard output, and quits when Escape
// is released (or after --frames N frames).
#include "engine/os/Ticks.h"
#include "engine/os/window/MessageQueue.h"
#include "engine/platform/CInputMapper.h"
#include "engine/platform/CKeyboardDevice.h"
#include "engine/platform/CMouseDevice.h"
#include "engine/platform/Engine.h"
#include "engine/platform/GuiMessageHook.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Compared with the numbers from GetReleasedKeys in LogStep, not with the window messages.
constexpr unsigned EscapeScanCode = 1;

// Everything the window procedure is offered, before it handles it.
bool LogMessage(Os::UINT message, Os::WPARAM word, Os::LPARAM value)
{
    // Bits 16 to 23 of a key message's LPARAM hold the scan code. Releasing Escape gives
    // 0xC0010001: shifted by 16 and masked with 0xFF, that is 1. The mask also drops the
    // extended-key bit, so the left and right Ctrl keys print the same number.
    const unsigned scanCode = static_cast<unsigned>((static_cast<uintptr_t>(value) >> 16) & 0xFF);
    switch (message) {
    case Os::WM_KEYDOWN:
    // Keys pressed while Alt is held arrive as the SYS variant, and are logged the same way so
    // that a test need not tell them apart.
    case Os::WM_SYSKEYDOWN: std::printf("message keydown %u\n", scanCode); break;
    case Os::WM_KEYUP:
    case Os::WM_SYSKEYUP: std::printf("message keyup %u\n", scanCode); break;
    case Os::WM_CHAR: std::printf("message char %u\n", static_cast<unsigned>(word)); break;
    case Os::WM_ACTIVATEAPP: std::printf("message activate %u\n", static_cast<unsigned>(word)); break;
    default: break;
    }
    // Standard output into a pipe is buffered in blocks. Without the flush, a test waiting for a
    // line could wait until the buffer fills or the probe ends.
    std::fflush(stdout);
    return false;
}

// Configure picks the display mode and installs the message hook, Initialize fetches the input
// mapper, and Frame then drains that mapper until something sets m_quitting. Messages are logged
// by LogMessage through the hook and device input by LogStep, so one key press can show up in both
// forms.
class CProbe final : public Application::IApplication {
public:
    explicit CProbe(int frameLimit)
        : m_frameLimit(frameLimit)
    {}

    bool Configure(int, char**, const std::vector<Application::SDisplayMode>& modes) override
    {
        for (const Application::SDisplayMode& mode : modes) {
            std::printf("mode %d %d %d\n", mode.width, mode.height, mode.bitsPerPixel);
        }
        // The first mode offered is taken. With an empty list, the size stays as SDisplayConfig
        // sets it.
        if (!modes.empty()) {
            m_config.width = modes.front().width;
            m_config.height = modes.front().height;
        }
        m_config.fullScreen = true;
        Application::SetGuiMessageHook(LogMessage); // from the first activation on
        return true;
    }
    void Initialize() override { m_mapper = Application::GetInputMapper(); }
    bool Shutdown() override
    {
        // Removed before the last line is printed, so no message is logged after "shutdown".
        Application::SetGuiMessageHook(nullptr);
        std::printf("shutdown\n");
        return true;
    }
    void Frame() override
    {
        // The counter goes up here, at the start, so below it already includes the current frame:
        // with a limit of 1 the first frame prints "ready" and quits.
        if (m_frames++ == 0) {
            std::printf("ready\n");
        }
        // Logging after each update, and not once per frame, keeps a press and a release that come
        // in separate updates of one frame as two lines.
        while (m_mapper->HasPendingInput()) {
            m_mapper->Update();
            LogStep();
        }
        std::fflush(stdout);
        // A limit of 0 means none. Without the first test, the comparison would hold at once and
        // the first frame would quit.
        if (m_frameLimit > 0 && m_frames >= m_frameLimit) {
            m_quitting = true;
        }
        Os::Sleep(5); // nothing is drawn; spare the processor
    }
    // Frames run only while the window is active, so reaching the limit
    // also shows that showing the window activated it.
    bool RanAllFrames() const { return m_frames >= m_frameLimit; }

    void RequestQuit() override { m_quitting = true; }
    bool IsQuitting() override { return m_quitting; }
    Application::SDisplayConfig* GetDisplayConfig() override { return &m_config; }
    std::wstring GetTitle() override { return L"Dravmoor"; }
    bool HandleMessage(const Application::SWindowMessage&) override { return false; }
    void ScaleCursor(unsigned x, unsigned y, unsigned* outX, unsigned* outY) override
    {
        *outX = x;
        *outY = y;
    }

private:
    // Buttons are printed only when they differ from the last step, with the cursor position at
    // that moment. Keys are printed on release only; their presses show up in the message log.
    void LogStep()
    {
        const Input::CMouseDevice& mouse = *m_mapper->GetMouse();
        for (int button = 0; button < 2; ++button) {
            const bool held = mouse.IsHeld(button);
            if (held != m_held[button]) {
                std::printf("button %d %s %d %d\n", button, held ? "down" : "up", mouse.CursorX(), mouse.CursorY());
            }
            m_held[button] = held;
        }
        const Input::CKeyboardDevice& keyboard = *m_mapper->GetKeyboard();
        for (unsigned key : keyboard.GetReleasedKeys()) {
            std::printf("key released %u\n", key);
            if (key == EscapeScanCode) {
                m_quitting = true;
            }
        }
    }

    Application::SDisplayConfig m_config;
    // Null until Initialize has run, so Frame must not be called before it.
    Input::CInputMapper* m_mapper = nullptr;
    int m_frameLimit;
    int m_frames = 0;
    bool m_held[2] = {false, false};
    bool m_quitting = false;
};

} // namespace

int main(int argc, char** argv)
{
    int frameLimit = 0;
    if (argc == 3 && std::strcmp(argv[1], "--frames") == 0) {
        const char* end = argv[2] + std::strlen(argv[2]);
        const auto [parsed, error] = std::from_chars(argv[2], end, frameLimit);
        // All of the text has to be a number: "12x" parses as 12 but stops before the end, "-5"
        // parses and is refused for its sign, and a value too large for an int sets the error.
        if (error != std::errc{} || parsed != end || frameLimit < 0) {
            std::fprintf(stderr, "--frames wants a count of frames\n");
            return 2;
        }
    }
    CProbe probe(frameLimit);
    const int result = Application::RunApplication(argc, argv, &probe, false, false);
    // With a limit of 10, a run that Escape ends after 4 frames gives 1. Without a limit
    // RanAllFrames holds from the start, so only the runner's result counts.
    return result == 0 && probe.RanAllFrames() ? 0 : 1;
}
