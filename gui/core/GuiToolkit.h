// Start and end of the GUI toolkit, the thread it belongs to, and the
// deferred deletion of windows.
#pragma once

#include "engine/os/window/WindowMessages.h"

#include <memory>
#include <string>

class CGUIBasicWindow;
namespace Rendering {
class CRenderer;
}

// Reads the theme folders from iniPath, keeps the main window, makes the
// draw helper when there is a renderer and registers the default font
// (size 16, style 0). A missing or damaged ini is told on standard error;
// the folders it lacks stay empty. Always true.
bool InitGui(Os::HWND mainWindow, Rendering::CRenderer* renderer, const char* defaultFont, const char* iniPath);
// Deletes every window, the draw helper and the fonts; removes the message
// hook. Always true.
bool ShutdownGui();

// Reads the eight theme folders of gui.ini into the state; false (with one
// line on standard error) when something is missing.
bool ReadGuiIni(const char* iniPath);

// Every entry point calls this: the toolkit belongs to the thread that
// started it.
void AssertGuiThread();

// Clears the focus, capture and tooltip references to the window and its
// children, then keeps it until no dispatch runs any more.
void DeleteGuiWindowLater(std::unique_ptr<CGUIBasicWindow> window);
// Deletes the kept windows unless a dispatch is running.
void FlushGuiDeletions();
// Drops every reference of the state to the window or any child of it.
void ForgetGuiWindow(const CGUIBasicWindow* window);
