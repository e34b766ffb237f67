// The window stack of the open top-level windows (index 0 is the front)
// and the cache of closed ones (at most 50, index 0 the newest).
#pragma once

#include "engine/core/GwidHash.h"

#include <deque>

class CGUIBasicWindow;

// Shows the window of the id: from the cache, or brought to the front of
// the stack (both true), or made anew from its name (false).
bool OpenGuiWindow(GWID id, const char* name);
// Closes the open top-level window of the id and releases the capture.
// discard: the window is reset and deleted (deferred); the next open builds
// it from its record. Otherwise it goes into the cache untouched.
void CloseGuiWindow(GWID id, bool discard);
// A parent's own close (its close, OK and cancel buttons): into the cache,
// the capture is kept.
void CloseGuiWindowByAddress(CGUIBasicWindow* window);
// The window of the id among the open windows and their children, or null.
CGUIBasicWindow* FindGuiWindow(GWID id);
// Disabling sets state 3; enabling a disabled window gives state 0 and
// re-applies any other state.
void EnableGuiWindow(GWID id, bool enable);
// Draws every open window, the front one last.
void RenderGui();
// Draws only GWID_MENU_LOADING.
void RenderGuiLoadingMenu();
// Empties the list without deleting anything; for the window stack the
// cache is emptied too.
void ClearWindowList(std::deque<CGUIBasicWindow*>& list);

// Puts a window at the front of the stack (the menu and dialog
// constructors); nothing when it stands there already.
void PushGuiWindowToFront(CGUIBasicWindow* window);
// Swaps the window with the front one; a modal dialog takes the capture.
void BringGuiWindowToFront(CGUIBasicWindow* window);
