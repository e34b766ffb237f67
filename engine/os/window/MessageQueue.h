// The main thread's message queue in Windows' shape: post, a non-blocking
// peek that first turns SDL's pending events into messages, dispatch to the
// window procedure, and a synchronous send.
#pragma once

#include "engine/os/window/CWindow.h"
#include "engine/os/window/WindowMessages.h"

#include <cstdint>

namespace Os {

// Appends a message to the queue. Thread-safe.
void PostMessage(HWND window, UINT message, WPARAM word, LPARAM value);

// After the queue has run empty, WM_QUIT (no window, word = exit code)
// is taken once.
void PostQuitMessage(int exitCode);

// Takes the oldest message (Windows' PM_REMOVE), after translating every
// pending SDL event. False when nothing is waiting.
[[nodiscard]] bool PeekMessage(SMessage& message);

// Calls the procedure of the message's window; a message without a window
// (WM_QUIT) reaches nothing and gives 0.
LRESULT DispatchMessage(const SMessage& message);

// Calls the window procedure at once and returns its result; re-entrant,
// takes no lock and queues nothing. 0 for no window.
LRESULT SendMessage(HWND window, UINT message, WPARAM word, LPARAM value);

// What Windows does with messages nobody handled: here, nothing.
LRESULT DefWindowProc(HWND window, UINT message, WPARAM word, LPARAM value);

// Sleeps until an SDL event arrives or the time-out ends.
void WaitForEvents(uint32_t timeoutMilliseconds);

// Where the last mouse message taken from the queue put the pointer, in
// screen pixels (client position plus window position, kept inside the
// client area in full screen).
SPoint GetCursorPos();

// Screen pixels to the client pixels of the window.
SPoint ScreenToClient(HWND window, SPoint point);

// Drops the queued messages of a window that goes away, as Windows does.
void DiscardMessagesOf(HWND window);

// Empties the queue and forgets a pending quit; for tests and restarts.
void ClearMessageQueue();

} // namespace Os
