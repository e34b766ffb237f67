/*
 * Sits between the system's window messages and the game. The static window procedure finds the
 * current manager through one file-level pointer, and the manager offers each message to the GUI
 * hook, then to its own switch, then to the application, and last to the default handling. Key and
 * mouse messages only fill the device queues here; the devices are stepped elsewhere. Activation
 * decides whether the loop runs frames or sleeps, and in full screen it also switches the display
 * mode and the sounds.
 */
#include "engine/platform/CWindowManager.h"

#include "engine/os/MessageBox.h"
#include "engine/os/TextEncoding.h"
#include "engine/os/window/DisplayModes.h"
#include "engine/os/window/MessageQueue.h"
#include "engine/os/window/RawInput.h"
#include "engine/platform/CursorPng.h"
#include "engine/platform/GuiMessageHook.h"
#include "engine/platform/IApplication.h"
#include "engine/platform/IAudioService.h"

namespace Application {
namespace {

// The window procedure is a plain function without an object, so this pointer leads it to the
// manager. It is not owning.
CWindowManager* receiver = nullptr;

// While inactive with nothing queued, the loop sleeps this long at most.
constexpr uint32_t InactiveWaitMilliseconds = 50;

struct SRawButton {
    uint16_t down;
    uint16_t up;
};

// The eight buttons of a mouse record: left, right, middle twice over,
// then buttons 4 and 5.
constexpr SRawButton rawButtons[Input::MouseButtonCount] = {
    {Os::RI_MOUSE_LEFT_DOWN, Os::RI_MOUSE_LEFT_UP},         {Os::RI_MOUSE_RIGHT_DOWN, Os::RI_MOUSE_RIGHT_UP},
    {Os::RI_MOUSE_MIDDLE_DOWN, Os::RI_MOUSE_MIDDLE_UP},     {Os::RI_MOUSE_LEFT_DOWN, Os::RI_MOUSE_LEFT_UP},
    {Os::RI_MOUSE_RIGHT_DOWN, Os::RI_MOUSE_RIGHT_UP},       {Os::RI_MOUSE_MIDDLE_DOWN, Os::RI_MOUSE_MIDDLE_UP},
    {Os::RI_MOUSE_BUTTON_4_DOWN, Os::RI_MOUSE_BUTTON_4_UP}, {Os::RI_MOUSE_BUTTON_5_DOWN, Os::RI_MOUSE_BUTTON_5_UP},
};

int ScanCodeOf(Os::LPARAM value)
{
    // Key messages carry the scan code in bits 16 to 23 of the long parameter: 0x001E0001 gives
    // 0x1E, or 30. The result lies in 0 to 255, and the keyboard device ignores codes from 238 up
    // when it steps them.
    return static_cast<int>((static_cast<uintptr_t>(value) >> 16) & 0xFF);
}

} // namespace

class CWindowManager::COsOperations final : public IWindowOperations {
public:
    explicit COsOperations(const std::unique_ptr<Os::CWindow>& window)
        : m_window(window)
    {}
    bool ChangeDisplayMode(const Os::SDisplayMode& mode) override { return Os::ChangeDisplayMode(mode); }
    void RestoreDesktopMode() override { Os::RestoreDesktopMode(); }
    void ShowWindow() override
    {
        if (m_window) {
            m_window->Show();
        }
    }
    void MinimizeWindow() override
    {
        if (m_window) {
            m_window->Minimize();
        }
    }

private:
    // A reference to the manager's pointer, not to the window: this object is built before any
    // window exists and must follow each later Create and Destroy. The pointer it refers to has to
    // outlive it, which the member order in the manager ensures.
    const std::unique_ptr<Os::CWindow>& m_window;
};

CWindowManager::CWindowManager()
    : m_osOperations(std::make_unique<COsOperations>(m_window))
    , m_operations(m_osOperations.get())
{
    receiver = this;
}

CWindowManager::~CWindowManager()
{
    // The window goes while the receiver is still set, so messages sent during its destruction
    // reach this manager with its members alive. The receiver is cleared only if it is still this
    // one, as a newer manager may have taken over.
    m_window.reset();
    if (receiver == this) {
        receiver = nullptr;
    }
}

void CWindowManager::SetWindowOperations(IWindowOperations* operations)
{
    m_operations = operations ? operations : m_osOperations.get();
}

bool CWindowManager::Create(const SWindowParams& params)
{
    m_cursor = Os::CCursor::Load(CursorFile, DecodeCursorPng);
    if (params.fullScreen) {
        // Kept even after the switch, because each return to the foreground in full screen asks
        // for this mode again.
        m_fullScreenMode = {params.width, params.height, 32};
        if (!m_operations->ChangeDisplayMode(m_fullScreenMode)) {
            Os::ShowMessageBox("ERROR", "Program Will Now Close.");
            return false;
        }
    }
    m_window = Os::CWindow::Create({params.title, params.width, params.height}, WindowProcedure);
    if (!m_window) {
        Destroy();
        Os::ShowMessageBox("ERROR", "Window Creation Error.");
        return false;
    }
    // Stored only once the window exists, so activation handling during window creation still sees
    // the previous parameters.
    m_params = params;
    return true;
}

void CWindowManager::Show()
{
    if (m_window) {
        m_window->Show();
    }
}

// A quit taken while the window is inactive ends the loop once the queue is
// empty: no frame would ever run to turn the request into quitting.
void CWindowManager::Run()
{
    bool quitTaken = false;
    // The quitting state is asked for on each pass, so a message that makes the application quit
    // ends the loop before another frame runs.
    while (m_application && !m_application->IsQuitting()) {
        Os::SMessage message;
        if (Os::PeekMessage(message)) {
            if (message.message == Os::WM_QUIT) {
                m_application->RequestQuit();
                quitTaken = true;
            }
            Os::DispatchMessage(message);
        } else if (m_active) {
            m_application->Frame();
        } else if (quitTaken) {
            break;
        } else {
            Os::WaitForEvents(InactiveWaitMilliseconds);
        }
    }
}

void CWindowManager::Destroy()
{
    // Whether to restore the desktop depends on the attached application's config, not on the
    // creation parameters. With no application attached, only the window is dropped.
    if (m_application && m_application->GetDisplayConfig() && m_application->GetDisplayConfig()->fullScreen) {
        m_operations->RestoreDesktopMode();
        Os::ShowCursor(true);
    }
    m_window.reset();
}

Os::LRESULT CWindowManager::WindowProcedure(Os::HWND window, Os::UINT message, Os::WPARAM word, Os::LPARAM value)
{
    if (!receiver) {
        return Os::DefWindowProc(window, message, word, value);
    }
    return receiver->HandleWindowMessage(window, message, word, value);
}

Os::LRESULT CWindowManager::HandleWindowMessage(Os::HWND window, Os::UINT message, Os::WPARAM word, Os::LPARAM value)
{
    // A message the hook takes never reaches the switch, so it changes neither the key and mouse
    // queues nor the active flag.
    if (const GuiMessageHook gui = GetGuiMessageHook(); gui && gui(message, word, value)) {
        return 0;
    }
    switch (message) {
    case Os::WM_CLOSE: Os::PostQuitMessage(0); return 0;
    case Os::WM_ACTIVATEAPP: OnActivateApp(word == 1); return 0;
    case Os::WM_SETCURSOR:
        if (!m_active) {
            // While inactive the cursor is left untouched. The 1 returned below tells the system
            // that the cursor has been set.
            return 0;
        }
        Os::SetCursor(m_cursor.get());
        return 1;
    case Os::WM_INPUT: OnRawInput(value); return 0;
    case Os::WM_KEYDOWN:
    case Os::WM_SYSKEYDOWN: m_keyboard.Push(ScanCodeOf(value), true); return 0;
    case Os::WM_KEYUP:
    case Os::WM_SYSKEYUP: m_keyboard.Push(ScanCodeOf(value), false); return 0;
    case Os::WM_CHAR:
        // Only the low byte counts, read as Windows-1252: 0x80 becomes 0x20AC, the euro sign,
        // while plain ASCII keeps its value.
        m_keyboard.AddCharacter(static_cast<wchar_t>(Os::CodePointFromWindows1252(static_cast<uint8_t>(word))));
        return 0;
    case Os::WM_POWERBROADCAST: return 0;
    default: return OfferToApplication(window, message, word, value);
    }
}

Os::LRESULT CWindowManager::OfferToApplication(Os::HWND window, Os::UINT message, Os::WPARAM word, Os::LPARAM value)
{
    if (m_application && m_application->HandleMessage({message, value, word})) {
        return 0;
    }
    return Os::DefWindowProc(window, message, word, value);
}

// In full screen the game gives the desktop back while another program is
// in front. Sounds are left alone while there is no audio manager yet (the
// first activation comes from Show, before the engine made one).
void CWindowManager::OnActivateApp(bool active)
{
    // Set before the full-screen test, since the loop, the cursor and the raw input depend on it
    // in windowed mode too.
    m_active = active;
    if (!m_params.fullScreen) {
        return;
    }
    if (active) {
        if (m_audio) {
            m_audio->ResumeAll();
            m_audio->Commit();
        }
        // If the mode cannot be set, the window is not shown, but the sounds have already resumed
        // and the manager counts as active.
        if (!m_operations->ChangeDisplayMode(m_fullScreenMode)) {
            return;
        }
        m_operations->ShowWindow();
    } else {
        if (m_audio) {
            m_audio->PauseAll();
            m_audio->Commit();
        }
        m_operations->MinimizeWindow();
        m_operations->RestoreDesktopMode();
    }
}

// Records from the time another program was in front would replay as
// orders on return, so none are kept while inactive.
void CWindowManager::OnRawInput(Os::LPARAM handle)
{
    if (!m_active) {
        return;
    }
    Os::UINT size = 0;
    // With a null buffer the call only reports the size and answers 0. The size must match the
    // structure exactly before the second call writes into it.
    if (Os::GetRawInputData(handle, Os::RID_INPUT, nullptr, &size, 16) != 0 || size != sizeof(Os::SRawInput)) {
        return;
    }
    Os::SRawInput raw;
    // On success the second call answers the number of bytes copied. Raw input from other device
    // types is dropped here.
    if (Os::GetRawInputData(handle, Os::RID_INPUT, &raw, &size, 16) != size || raw.type != Os::RIM_TYPEMOUSE) {
        return;
    }
    Input::SMouseRecord record;
    for (int button = 0; button < Input::MouseButtonCount; ++button) {
        const SRawButton& flags = rawButtons[button];
        // A button with neither flag keeps the record's initial state. If both flags are set, the
        // press wins. One physical left click marks entries 0 and 3, as the table lists that
        // button twice.
        if (raw.mouse.buttonFlags & flags.down) {
            record.buttons[static_cast<size_t>(button)] = Input::ButtonPressed;
        } else if (raw.mouse.buttonFlags & flags.up) {
            record.buttons[static_cast<size_t>(button)] = Input::ButtonReleased;
        }
    }
    if (raw.mouse.buttonFlags & Os::RI_MOUSE_WHEEL) {
        // The wheel distance is signed but arrives in an unsigned field: 0xFF88 has to become
        // -120, not 65416.
        record.wheel = static_cast<int16_t>(raw.mouse.buttonData);
    }
    record.dx = raw.mouse.lastX;
    record.dy = raw.mouse.lastY;
    const Os::SPoint client = Os::ScreenToClient(Os::GetActiveWindow(), Os::GetCursorPos());
    // A point left of or above the client area is negative and wraps to a large unsigned value.
    // Without an application to scale it, the cast back restores it: -1 becomes 4294967295 and
    // then -1 again.
    unsigned x = static_cast<unsigned>(client.x);
    unsigned y = static_cast<unsigned>(client.y);
    if (m_application) {
        m_application->ScaleCursor(x, y, &x, &y);
    }
    record.cursorX = static_cast<int32_t>(x);
    record.cursorY = static_cast<int32_t>(y);
    m_mouse.Push(record);
}

} // namespace Application
