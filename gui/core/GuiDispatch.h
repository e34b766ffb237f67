// Window messages into the toolkit's input codes, their routing to the
// window that takes them, focus and capture, and the notifications to the
// application's main window.
#pragma once

#include "engine/os/window/WindowMessages.h"

#include <cstdint>

class CGUIBasicWindow;

// The toolkit's input codes: the values of the messages they come from.
inline constexpr int32_t GuiMouseMove = 512;
inline constexpr int32_t GuiLeftDown = 513;
inline constexpr int32_t GuiLeftUp = 514;
inline constexpr int32_t GuiRightDown = 516;
inline constexpr int32_t GuiRightUp = 517;
inline constexpr int32_t GuiCharacter = 258;
// Messages between the toolkit's windows and to the application.
inline constexpr int32_t GuiDrag = 2304;
inline constexpr int32_t GuiButtonReport = 2307;
inline constexpr int32_t GuiCheckReport = 2309;
inline constexpr int32_t GuiHover = 2335;
inline constexpr int32_t GuiCommand = 32769;

// The window procedure's first call; true when the toolkit took it.
bool HandleGuiWindowMessage(Os::UINT message, Os::WPARAM word, Os::LPARAM value);
// Routes one toolkit message: capture, modal dialog, focus, tooltip, stack.
bool DispatchGuiMessage(int32_t code, Os::WPARAM word, Os::LPARAM value);
// Sets the current message and parameters, makes newFocus the focus window
// when given, and calls the window's HandleMessage.
void SendToGuiWindow(CGUIBasicWindow* window, int32_t code, Os::WPARAM word, Os::LPARAM value,
                     CGUIBasicWindow* newFocus);
// Sends a notification to the application's main window.
void NotifyGuiMainWindow(int32_t code, Os::WPARAM word, Os::LPARAM value);
// The capture window gets state 0 and loses its hold; then there is none.
void ReleaseGuiCapture();
// On 512 the delta becomes press - mouse, on 513 the press position the
// hit position, on 514 the delta 0.
void UpdateDragDelta();
// Mouse codes and the character: messages that come from the user, not
// from another window.
bool IsGuiInputCode(int32_t code);
// Mouse position words (x low, y high) of the current hit position.
int32_t GetGuiHitX();
int32_t GetGuiHitY();
// The long parameter y * 65536 + x, each cut to 16 bits.
Os::LPARAM PackGuiPosition(unsigned x, unsigned y);
