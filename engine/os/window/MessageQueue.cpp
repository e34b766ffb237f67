/*
 * Merges SDL's events and the program's own posts into one first-in, first-out queue. A peek pumps
 * SDL, translates what is pending, appends it and hands out the front message; dispatch then calls
 * the window's procedure directly. Taking a message also records the pointer position it carries,
 * which GetCursorPos later turns into screen pixels.
 */
#include "engine/os/window/MessageQueue.h"

#include "engine/os/window/CEventTranslator.h"
#include "engine/os/window/DisplayModes.h"
#include "engine/os/window/RawInput.h"
#include "engine/os/window/Video.h"

#include <SDL.h>
#include <algorithm>
#include <deque>
#include <mutex>
#include <optional>

namespace Os {
namespace {

// Guards queue and pendingQuit. It is not recursive, so a function holding it must not call
// another one here that locks.
std::mutex queueLock;
std::deque<SMessage> queue;
// Kept apart from the queue so that messages posted after the quit request still come out before
// WM_QUIT.
std::optional<int> pendingQuit;
SPoint cursorClient;
CEventTranslator translator;

bool IsMouseMessage(UINT message)
{
    return message == WM_MOUSEMOVE || message == WM_LBUTTONDOWN || message == WM_LBUTTONUP ||
           message == WM_RBUTTONDOWN || message == WM_RBUTTONUP;
}

// Turns every pending SDL event into messages; the window's activation
// flag follows the focus events.
void PumpEvents()
{
    if (!IsVideoStarted()) {
        return;
    }
    // Translation fills a local list first, so the lock is not held while SDL is polled and the
    // translator runs.
    std::vector<SMessage> translated;
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        CWindow* window = GetActiveWindow();
        STranslationTarget target;
        target.window = window;
        // Full screen as the game asked for it, also where the display
        // cannot switch (headless runs).
        target.fullScreen = window && RequestedFullScreenMode().has_value();
        // The flag goes in with the target, may be changed by the translator, and is written back
        // only when it differs.
        target.activationReported = window && window->ActivationReported();
        translator.Translate(event, target, translated);
        if (window && target.activationReported != window->ActivationReported()) {
            window->SetActivationReported(target.activationReported);
        }
    }
    if (translated.empty()) {
        return;
    }
    const std::lock_guard guard(queueLock);
    queue.insert(queue.end(), translated.begin(), translated.end());
}

void NoteCursor(const SMessage& message)
{
    // Here the long parameter is a record handle, not a packed position. If the record has been
    // overwritten, the cursor stays as it was.
    if (message.message == WM_INPUT) {
        RawInputCursor(message.value, cursorClient);
    } else if (IsMouseMessage(message.message)) {
        // x is in the low 16 bits and y in the next 16: 0x00C80064 gives x 100, y 200.
        cursorClient = {static_cast<int>(LoWord(static_cast<uintptr_t>(message.value))),
                        static_cast<int>(HiWord(static_cast<uintptr_t>(message.value)))};
    }
}

} // namespace

void PostMessage(HWND window, UINT message, WPARAM word, LPARAM value)
{
    const std::lock_guard guard(queueLock);
    queue.push_back({window, message, word, value});
}

void PostQuitMessage(int exitCode)
{
    const std::lock_guard guard(queueLock);
    pendingQuit = exitCode;
}

bool PeekMessage(SMessage& message)
{
    // Must come before the lock, because pumping takes the same mutex.
    PumpEvents();
    const std::lock_guard guard(queueLock);
    if (!queue.empty()) {
        message = queue.front();
        queue.pop_front();
        // Noted on removal, not on arrival, so the pointer matches the message being handled and
        // not later ones still queued.
        NoteCursor(message);
        return true;
    }
    if (pendingQuit) {
        message = {nullptr, WM_QUIT, static_cast<WPARAM>(*pendingQuit), 0};
        pendingQuit.reset();
        return true;
    }
    return false;
}

LRESULT DispatchMessage(const SMessage& message)
{
    return SendMessage(message.window, message.message, message.word, message.value);
}

LRESULT SendMessage(HWND window, UINT message, WPARAM word, LPARAM value)
{
    // A window without a procedure also answers 0.
    if (!window || !window->Procedure()) {
        return 0;
    }
    return window->Procedure()(window, message, word, value);
}

LRESULT DefWindowProc(HWND, UINT, WPARAM, LPARAM)
{
    return 0;
}

void WaitForEvents(uint32_t timeoutMilliseconds)
{
    if (IsVideoStarted()) {
        // The null event leaves the arrival in SDL's queue for the next pump. PostMessage raises
        // no SDL event, so it does not end the wait.
        SDL_WaitEventTimeout(nullptr, static_cast<int>(timeoutMilliseconds));
    } else {
        SDL_Delay(timeoutMilliseconds);
    }
}

SPoint GetCursorPos()
{
    SPoint client = cursorClient;
    CWindow* window = GetActiveWindow();
    if (!window) {
        return client;
    }
    if (window->IsFullScreen()) {
        const SPoint size = window->ClientSize();
        // A width of 1920 allows 0 to 1919. The inner max keeps the upper bound at 0 for an empty
        // client area, as std::clamp needs ordered bounds.
        client.x = std::clamp(client.x, 0, std::max(size.x - 1, 0));
        client.y = std::clamp(client.y, 0, std::max(size.y - 1, 0));
    }
    const SPoint origin = window->Position();
    return {client.x + origin.x, client.y + origin.y};
}

SPoint ScreenToClient(HWND window, SPoint point)
{
    if (!window) {
        return point;
    }
    const SPoint origin = window->Position();
    return {point.x - origin.x, point.y - origin.y};
}

void DiscardMessagesOf(HWND window)
{
    const std::lock_guard guard(queueLock);
    // Keeps a later peek from handing out the pointer of a window that is gone. A pending quit is
    // untouched.
    std::erase_if(queue, [window](const SMessage& message) { return message.window == window; });
}

void ClearMessageQueue()
{
    const std::lock_guard guard(queueLock);
    queue.clear();
    pendingQuit.reset();
}

} // namespace Os
