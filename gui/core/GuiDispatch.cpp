/*
 * Turns window messages into toolkit input and hands each one to the window that should take it.
 * HandleGuiWindowMessage translates the message and finds the cursor position, DispatchGuiMessage
 * stores code and parameters in the shared GUI state, and Route picks the receiver. Handlers get
 * no arguments and rely on that state, so it must be set before a window is called. A depth
 * counter holds back the deletion of windows while a dispatch runs.
 */
#include "gui/core/GuiDispatch.h"

#include "engine/os/window/MessageQueue.h"
#include "engine/os/window/RawInput.h"
#include "engine/platform/Engine.h"
#include "gui/core/CGUIBasicWindow.h"
#include "gui/core/GuiToolkit.h"
#include "gui/core/SGUIState.h"

namespace {

// Counts a running dispatch, so windows deleted meanwhile wait for its end.
class CDispatchScope {
public:
    CDispatchScope() { ++GetGuiState().dispatchDepth; }
    ~CDispatchScope()
    {
        // The count must drop before the flush, which does nothing while it is above 0. In nested
        // dispatches only the outermost one therefore deletes.
        --GetGuiState().dispatchDepth;
        FlushGuiDeletions();
    }
    CDispatchScope(const CDispatchScope&) = delete;
    CDispatchScope& operator=(const CDispatchScope&) = delete;
};

// Parents take the message through their children; others directly.
void Deliver(CGUIBasicWindow* window)
{
    if (window->IsParent()) {
        (void)window->DispatchToChild();
    } else {
        window->HandleMessage();
    }
}

bool RouteToFocus(SGUIState& state)
{
    CGUIBasicWindow* focus = state.focusWindow;
    if (!focus) {
        return false;
    }
    if (focus->IsHit()) {
        Deliver(focus);
        state.taken = true;
        return true;
    }
    // SetState runs window code that may change the focus, so the focus is compared again before
    // it is cleared. The false result lets Route go on to the tooltip and the stack.
    focus->SetState(0);
    // It stays the focus only while the press on it lasts.
    if (state.focusWindow == focus && focus->GetHeld() != 1) {
        state.focusWindow = nullptr;
    }
    return false;
}

bool Route(int32_t code)
{
    SGUIState& state = GetGuiState();
    if (CGUIBasicWindow* capture = state.captureWindow) {
        // The capture window gets the message without a hit test, even when the mouse is
        // elsewhere.
        capture->HandleMessage();
        state.taken = true;
        return true;
    }
    // A typed character carries its scan code where a position would be:
    // it is never hit-tested, only the capture window gets it.
    if (code == GuiCharacter) {
        return false;
    }
    CGUIBasicWindow* front = state.openWindows.empty() ? nullptr : state.openWindows.front();
    if (front && front->IsModalDialog()) {
        // Set before the dispatch, so that a handler can release the capture again; set
        // afterwards, it would undo that release. The message counts as taken even when it misses
        // the dialog, which keeps it from the windows behind.
        state.captureWindow = front;
        (void)front->DispatchToChild();
        state.taken = true;
        return true;
    }
    if (RouteToFocus(state)) {
        return true;
    }
    if (CGUIBasicWindow* tooltip = state.tooltipWindow; tooltip && tooltip->IsHit()) {
        state.taken = tooltip->DispatchToChild();
        return state.taken;
    }
    // Front to back: the first window hit decides the result, and the windows behind it are not
    // asked even if it does not take the message.
    for (std::size_t i = 0; i < state.openWindows.size(); ++i) {
        CGUIBasicWindow* window = state.openWindows[i];
        if (window->IsHit()) {
            state.taken = window->DispatchToChild();
            return state.taken;
        }
    }
    return false;
}

Os::UINT MouseCode(Os::UINT message)
{
    switch (message) {
    case Os::WM_INPUT:
    case Os::WM_MOUSEMOVE: return GuiMouseMove;
    case Os::WM_LBUTTONDOWN: return GuiLeftDown;
    case Os::WM_LBUTTONUP: return GuiLeftUp;
    case Os::WM_RBUTTONDOWN: return GuiRightDown;
    case Os::WM_RBUTTONUP: return GuiRightUp;
    default: return 0;
    }
}

bool IsMouseRecord(Os::LPARAM handle)
{
    Os::UINT size = 0;
    // The call with a null buffer only asks for the size. A record of any other size is refused
    // here, before the second call copies it into the fixed-size record.
    if (Os::GetRawInputData(handle, Os::RID_INPUT, nullptr, &size, 16) != 0 || size != sizeof(Os::SRawInput)) {
        return false;
    }
    Os::SRawInput record;
    Os::UINT read = size;
    return Os::GetRawInputData(handle, Os::RID_INPUT, &record, &read, 16) == size && record.type == Os::RIM_TYPEMOUSE;
}

} // namespace

bool IsGuiInputCode(int32_t code)
{
    // 258 lies outside the mouse range and needs its own test. The range 512 to 517 also admits
    // 515, which MouseCode never returns.
    return code == GuiCharacter || (code >= GuiMouseMove && code <= GuiRightUp);
}

Os::LPARAM PackGuiPosition(unsigned x, unsigned y)
{
    // For x 300 and y 200 this gives 200 * 65536 + 300 = 13107500, which GetGuiHitX and GetGuiHitY
    // split into 300 and 200 again.
    return Os::MakeLParam(x, y);
}

int32_t GetGuiHitX()
{
    return static_cast<int32_t>(Os::LoWord(GetGuiState().hitPosition));
}

int32_t GetGuiHitY()
{
    return static_cast<int32_t>(Os::HiWord(GetGuiState().hitPosition));
}

bool HandleGuiWindowMessage(Os::UINT message, Os::WPARAM word, Os::LPARAM value)
{
    AssertGuiThread();
    if (message == Os::WM_CHAR) {
        return DispatchGuiMessage(GuiCharacter, word, value);
    }
    const Os::UINT code = MouseCode(message);
    if (code == 0 || (message == Os::WM_INPUT && !IsMouseRecord(value))) {
        return false;
    }
    // The message's own position is not used: the cursor's, scaled.
    const Os::SPoint client = Os::ScreenToClient(GetGuiState().mainWindow, Os::GetCursorPos());
    // Both are scaled in place; without an application the client position is used as it is.
    auto x = static_cast<unsigned>(client.x);
    auto y = static_cast<unsigned>(client.y);
    if (Application::IApplication* application = Application::GetApplication()) {
        application->ScaleCursor(x, y, &x, &y);
    }
    return DispatchGuiMessage(static_cast<int32_t>(code), word, PackGuiPosition(x, y));
}

bool DispatchGuiMessage(int32_t code, Os::WPARAM word, Os::LPARAM value)
{
    AssertGuiThread();
    // Lives until Route has returned, so the result is settled before the waiting windows are
    // deleted.
    const CDispatchScope scope;
    SGUIState& state = GetGuiState();
    state.currentMessage = code;
    state.word = word;
    state.value = value;
    state.hitPosition = static_cast<uint32_t>(value);
    state.taken = false;
    return Route(code);
}

void SendToGuiWindow(CGUIBasicWindow* window, int32_t code, Os::WPARAM word, Os::LPARAM value,
                     CGUIBasicWindow* newFocus)
{
    AssertGuiThread();
    SGUIState& state = GetGuiState();
    // The hit position and the taken flag keep their values. The message fields are not restored
    // after the call, so a handler that still needs the old ones must read them before it sends.
    state.currentMessage = code;
    state.word = word;
    state.value = value;
    if (newFocus) {
        state.focusWindow = newFocus;
    }
    if (window) {
        window->HandleMessage();
    }
}

void NotifyGuiMainWindow(int32_t code, Os::WPARAM word, Os::LPARAM value)
{
    // SendMessage returns only after the main window has handled the message, and the application
    // may close windows meanwhile. The scope keeps them alive until then.
    const CDispatchScope scope;
    (void)Os::SendMessage(GetGuiState().mainWindow, static_cast<Os::UINT>(code), word, value);
}

void ReleaseGuiCapture()
{
    SGUIState& state = GetGuiState();
    if (CGUIBasicWindow* capture = state.captureWindow) {
        capture->SetState(0);
        capture->SetHeld(0);
    }
    state.captureWindow = nullptr;
}

void UpdateDragDelta()
{
    SGUIState& state = GetGuiState();
    // The delta is measured from the press, not from the last move: pressed at x 100 with the
    // mouse now at 130, dragDeltaX is -30.
    switch (state.currentMessage) {
    case GuiMouseMove:
        state.dragDeltaX =
            static_cast<int32_t>(Os::LoWord(state.pressPosition)) - static_cast<int32_t>(Os::LoWord(state.hitPosition));
        state.dragDeltaY =
            static_cast<int32_t>(Os::HiWord(state.pressPosition)) - static_cast<int32_t>(Os::HiWord(state.hitPosition));
        break;
    case GuiLeftDown: state.pressPosition = state.hitPosition; break;
    case GuiLeftUp:
        state.dragDeltaX = 0;
        state.dragDeltaY = 0;
        break;
    default: break;
    }
}
