/*
 * Keeps the order of the open windows and a bounded cache of closed ones. The front of openWindows
 * is the topmost window, which is drawn last and is the first of the stack to be asked for input.
 * Both lists hold plain pointers; a window made here belongs to one of the created lists, whether
 * it is open or cached. Opening tries the cache, then the stack, and only then makes a window;
 * closing caches the window or discards it.
 */
#include "gui/core/GuiWindowStack.h"

#include "engine/rendering/CNode.h"
#include "gui/core/CGUIBasicWindow.h"
#include "gui/core/CGUIDrawHelper.h"
#include "gui/core/CGUIParentWindow.h"
#include "gui/core/CGUIWindowCreators.h"
#include "gui/core/GuiDispatch.h"
#include "gui/core/GuiToolkit.h"
#include "gui/core/SGUIState.h"

#include <algorithm>
#include <cstring>

namespace {

using Windows = std::deque<CGUIBasicWindow*>;

Windows::iterator FindIn(Windows& list, const CGUIBasicWindow* window)
{
    return std::find(list.begin(), list.end(), window);
}

CGUIBasicWindow* FindOpen(GWID id)
{
    for (CGUIBasicWindow* window : GetGuiState().openWindows) {
        if (window->GetId() == id) {
            return window;
        }
    }
    return nullptr;
}

// Takes the window out of the created lists; null when the toolkit did not
// make it (its maker keeps it).
std::unique_ptr<CGUIBasicWindow> TakeCreated(const CGUIBasicWindow* window)
{
    SGUIState& state = GetGuiState();
    for (auto* list : {&state.createdMenus, &state.createdDialogs}) {
        for (auto entry = list->begin(); entry != list->end(); ++entry) {
            if (entry->get() == window) {
                // Moved out before the erase, which would otherwise destroy the window. The search
                // must end here, since the erase invalidates its iterator.
                std::unique_ptr<CGUIBasicWindow> taken = std::move(*entry);
                list->erase(entry);
                return taken;
            }
        }
    }
    return nullptr;
}

void PutIntoCache(CGUIBasicWindow* window)
{
    SGUIState& state = GetGuiState();
    if (state.closedWindows.size() >= SGUIState::CacheCapacity) {
        // New entries go to the front, so the last place holds the window cached longest ago. It
        // leaves the cache before it is deleted; for a window the toolkit does not own,
        // TakeCreated gives null and nothing is deleted.
        CGUIBasicWindow* oldest = state.closedWindows[SGUIState::CacheCapacity - 1];
        state.closedWindows.erase(state.closedWindows.begin() + (SGUIState::CacheCapacity - 1));
        DeleteGuiWindowLater(TakeCreated(oldest));
    }
    state.closedWindows.push_front(window);
}

void RemoveFromStack(CGUIBasicWindow* window)
{
    Windows& stack = GetGuiState().openWindows;
    if (const auto place = FindIn(stack, window); place != stack.end()) {
        stack.erase(place);
    }
}

bool OpenFromCache(GWID id)
{
    SGUIState& state = GetGuiState();
    Windows& cache = state.closedWindows;
    // From the oldest entry to the newest.
    for (auto entry = cache.rbegin(); entry != cache.rend(); ++entry) {
        CGUIBasicWindow* window = *entry;
        if (window->GetId() != id) {
            continue;
        }
        // The base of a reverse iterator lies one place behind its element: for the element at
        // index 2, entry.base() is at 3 and std::next(entry).base() at 2.
        cache.erase(std::next(entry).base());
        state.openWindows.push_front(window);
        // CloseGuiWindow releases the capture, so a message dialog gets it back here at once.
        // Other modal dialogs get it in Route, with the next mouse message that finds them in
        // front.
        if (window->GetName().find("GWID_DIALOG_MESSAGE") != std::string::npos && window->IsModalDialog()) {
            state.captureWindow = window;
        }
        return true;
    }
    return false;
}

void MakeWindow(const char* name)
{
    const CGUIWindowCreators::SEntry* entry = GetGuiWindowCreators().FindTopLevel(name);
    if (!entry) {
        return;
    }
    std::unique_ptr<CGUIBasicWindow> window = entry->creator(nullptr, name, entry->definitionFile.c_str());
    if (!window) {
        return;
    }
    // Kept because window is null after the move into the created list.
    CGUIBasicWindow* made = window.get();
    SGUIState& state = GetGuiState();
    auto& created = entry->kind == CGUIWindowCreators::TopLevelDialog ? state.createdDialogs : state.createdMenus;
    created.push_back(std::move(window));
    PushGuiWindowToFront(made);
}

} // namespace

void PushGuiWindowToFront(CGUIBasicWindow* window)
{
    Windows& stack = GetGuiState().openWindows;
    // A window that is already open keeps its place; moving it is left to BringGuiWindowToFront.
    if (FindIn(stack, window) == stack.end()) {
        stack.push_front(window);
    }
}

void BringGuiWindowToFront(CGUIBasicWindow* window)
{
    SGUIState& state = GetGuiState();
    Windows& stack = state.openWindows;
    const auto place = FindIn(stack, window);
    if (place == stack.end() || place == stack.begin()) {
        return;
    }
    // A swap, not a shift: with A B C D, bringing C to the front gives C B A D, so the old front
    // window drops to C's place.
    std::iter_swap(place, stack.begin());
    if (window->IsModalDialog()) {
        state.captureWindow = window;
    }
}

// True means that an existing window was reused. False is returned both for a newly made window
// and when none could be made.
bool OpenGuiWindow(GWID id, const char* name)
{
    AssertGuiThread();
    if (OpenFromCache(id)) {
        return true;
    }
    if (CGUIBasicWindow* open = FindOpen(id)) {
        BringGuiWindowToFront(open);
        return true;
    }
    MakeWindow(name ? name : "");
    return false;
}

void CloseGuiWindow(GWID id, bool discard)
{
    AssertGuiThread();
    CGUIBasicWindow* window = FindOpen(id);
    if (!window) {
        return;
    }
    if (discard) {
        window->ResetState();
        // Outside a dispatch DeleteGuiWindowLater destroys the window at once, so the stack must
        // have let go of it before, and the capture is released while the window still exists.
        RemoveFromStack(window);
        ReleaseGuiCapture();
        DeleteGuiWindowLater(TakeCreated(window));
        return;
    }
    PutIntoCache(window);
    RemoveFromStack(window);
    ReleaseGuiCapture();
}

// Unlike CloseGuiWindow, this does not call ReleaseGuiCapture, and a window that is not on the
// stack is left alone.
void CloseGuiWindowByAddress(CGUIBasicWindow* window)
{
    AssertGuiThread();
    Windows& stack = GetGuiState().openWindows;
    if (FindIn(stack, window) == stack.end()) {
        return;
    }
    PutIntoCache(window);
    RemoveFromStack(window);
}

CGUIBasicWindow* FindGuiWindow(GWID id)
{
    AssertGuiThread();
    // Goes from the front, each window before its children, so the topmost match wins. Cached
    // windows are not found.
    for (CGUIBasicWindow* window : GetGuiState().openWindows) {
        if (window->GetId() == id) {
            return window;
        }
        if (CGUIParentWindow* parent = window->IsParent() ? window->AsParent() : nullptr) {
            if (CGUIBasicWindow* child = parent->FindChild(id)) {
                return child;
            }
        }
    }
    return nullptr;
}

void EnableGuiWindow(GWID id, bool enable)
{
    CGUIBasicWindow* window = FindGuiWindow(id);
    if (!window) {
        return;
    }
    if (!enable) {
        window->SetState(3);
    } else {
        // Re-applying state 3 would keep a disabled window disabled.
        window->SetState(window->GetState() == 3 ? 0 : window->GetState());
    }
}

void RenderGui()
{
    AssertGuiThread();
    FlushGuiDeletions();
    SGUIState& state = GetGuiState();
    if (state.drawHelper) {
        CGUIDrawHelper::EmptyNode(state.drawHelper->GetRootNode());
    }
    // Back to front, so that upper windows are drawn after lower ones. The index is lowered within
    // the test: two windows give 1 and 0, and an empty stack ends the loop before the index is
    // used.
    for (std::size_t i = state.openWindows.size(); i-- > 0;) {
        state.openWindows[i]->Render();
    }
}

void RenderGuiLoadingMenu()
{
    AssertGuiThread();
    static const GWID loading = GwidHash("GWID_MENU_LOADING");
    SGUIState& state = GetGuiState();
    if (state.drawHelper) {
        // Emptied even if the loading menu is not open; then no window is drawn at all.
        CGUIDrawHelper::EmptyNode(state.drawHelper->GetRootNode());
    }
    for (std::size_t i = state.openWindows.size(); i-- > 0;) {
        if (state.openWindows[i]->GetId() == loading) {
            state.openWindows[i]->Render();
            return;
        }
    }
}

void ClearWindowList(std::deque<CGUIBasicWindow*>& list)
{
    SGUIState& state = GetGuiState();
    // Compared by address: only the state's own open list takes the cache with it. No window is
    // deleted here, as the lists do not own them.
    if (&list == &state.openWindows) {
        state.closedWindows.clear();
    }
    list.clear();
}
