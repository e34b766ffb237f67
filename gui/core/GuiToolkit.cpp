/*
 * Starts and ends the toolkit and decides when a window is really deleted. InitGui fills the
 * shared GUI state and installs the message hook, and ShutdownGui takes both down again. A window
 * to be deleted first loses the focus, capture and tooltip references to it, then waits in
 * pendingDeletes until no dispatch is running. The created lists and pendingDeletes own their
 * windows, while the stack, the cache and those references are plain pointers that must be cleared
 * in time.
 */
#include "gui/core/GuiToolkit.h"

#include "engine/platform/GuiMessageHook.h"
#include "engine/xml/CXmlDocument.h"
#include "gui/core/CGUIBasicWindow.h"
#include "gui/core/CGUIDrawHelper.h"
#include "gui/core/CGUIParentWindow.h"
#include "gui/core/GuiDispatch.h"
#include "gui/core/GuiFonts.h"
#include "gui/core/SGUIState.h"

#include <cassert>
#include <cstdio>
#include <fstream>

namespace {

// The gui.ini order of the folders; the progress-bar folder is not there.
constexpr EGuiThemeFolder IniFolders[] = {GuiFolderMenus,      GuiFolderDialogs,     GuiFolderButtons,
                                          GuiFolderListFields, GuiFolderLabelFields, GuiFolderRadioGroups,
                                          GuiFolderTables,     GuiFolderScrollBars};
constexpr int IniFolderCount = static_cast<int>(sizeof(IniFolders) / sizeof(IniFolders[0]));

bool Holds(const CGUIBasicWindow* window, const CGUIBasicWindow* target)
{
    if (window == target) {
        return true;
    }
    const auto* parent = dynamic_cast<const CGUIParentWindow*>(window);
    if (!parent) {
        return false;
    }
    for (const CGUIBasicWindow* child : parent->GetChildren()) {
        if (Holds(child, target)) {
            return true;
        }
    }
    return false;
}

void ClearReference(CGUIBasicWindow*& reference, const CGUIBasicWindow* window)
{
    // The reference is only compared by address, but the tree below window is walked, so window
    // and its children must still exist here.
    if (reference && Holds(window, reference)) {
        reference = nullptr;
    }
}

} // namespace

void AssertGuiThread()
{
    [[maybe_unused]] const SGUIState& state = GetGuiState();
    // Passes on every thread before InitGui and after ShutdownGui, and checks nothing in builds
    // with NDEBUG.
    assert((!state.initialised || state.thread == std::this_thread::get_id()) && "GUI call off the main thread");
}

bool ReadGuiIni(const char* iniPath)
{
    SGUIState& state = GetGuiState();
    for (std::string& folder : state.themeFolders) {
        folder.clear();
    }
    std::ifstream file(iniPath ? iniPath : "", std::ios::binary);
    CXmlDocument document;
    if (!file || !document.ParseStream(file) || !document.EnterFirstChild()) {
        std::fprintf(stderr, "%s: no theme folders can be read; pictures are used by their names alone\n",
                     iniPath ? iniPath : "(no gui.ini)");
        return false;
    }
    int read = 0;
    bool cut = false;
    int index = 0;
    do {
        bool found = false;
        std::string folder = document.GetElementText(&found);
        if (found && !folder.empty()) {
            if (folder.size() > SGUIState::FolderCapacity) {
                // The shortened folder is still stored and counted, but the function then returns
                // false.
                folder.resize(SGUIState::FolderCapacity);
                cut = true;
            }
            state.themeFolders[IniFolders[index]] = folder;
            ++read;
        }
        // Empty elements count too, because the position alone selects the folder: if the second
        // of eight is empty, the third still fills GuiFolderButtons and read ends at 7.
        ++index;
    } while (index < IniFolderCount && document.NextSiblingAny());
    if (read < IniFolderCount || cut) {
        std::fprintf(stderr, "%s: %d of %d theme folders read%s; the missing ones stay empty\n", iniPath, read,
                     IniFolderCount, cut ? ", a folder over 255 characters cut" : "");
        return false;
    }
    return true;
}

bool InitGui(Os::HWND mainWindow, Rendering::CRenderer* renderer, const char* defaultFont, const char* iniPath)
{
    SGUIState& state = GetGuiState();
    // CreateGuiFont below asserts the thread, so it must be known once initialised is set.
    state.thread = std::this_thread::get_id();
    state.initialised = true;
    (void)ReadGuiIni(iniPath);
    state.mainWindow = mainWindow;
    if (renderer) {
        // Made before the default font, which is fetched through the helper's renderer.
        state.drawHelper = std::make_unique<CGUIDrawHelper>(renderer);
    }
    SGUIFontDescription font;
    font.name = defaultFont ? defaultFont : "Arial";
    font.size = 16;
    font.style = 0;
    CreateGuiFont(font);
    // Installed last, so that no message comes through the hook before the state is filled.
    Application::SetGuiMessageHook(HandleGuiWindowMessage);
    return true;
}

bool ShutdownGui()
{
    AssertGuiThread();
    SGUIState& state = GetGuiState();
    // Removed first, so that no message comes through the hook into a half-cleared state.
    Application::SetGuiMessageHook(nullptr);
    state.dispatchDepth = 0;
    // The plain pointers go before the owning lists below, so the state holds none that dangles
    // while windows are destroyed. The draw helper and the fonts outlive the windows.
    state.openWindows.clear();
    state.closedWindows.clear();
    state.focusWindow = nullptr;
    state.captureWindow = nullptr;
    state.tooltipWindow = nullptr;
    // Children go with their owners.
    state.createdMenus.clear();
    state.createdDialogs.clear();
    state.pendingDeletes.clear();
    state.drawHelper.reset();
    state.fonts.clear();
    state.mainWindow = nullptr;
    state.initialised = false;
    return true;
}

void ForgetGuiWindow(const CGUIBasicWindow* window)
{
    SGUIState& state = GetGuiState();
    ClearReference(state.focusWindow, window);
    ClearReference(state.captureWindow, window);
    ClearReference(state.tooltipWindow, window);
}

void DeleteGuiWindowLater(std::unique_ptr<CGUIBasicWindow> window)
{
    if (!window) {
        return;
    }
    // The stack and the cache are not searched here: the caller must have taken the window out of
    // them, as it may be destroyed before this function returns.
    ForgetGuiWindow(window.get());
    GetGuiState().pendingDeletes.push_back(std::move(window));
    FlushGuiDeletions();
}

void FlushGuiDeletions()
{
    SGUIState& state = GetGuiState();
    if (state.dispatchDepth > 0 || state.pendingDeletes.empty()) {
        return;
    }
    std::vector<std::unique_ptr<CGUIBasicWindow>> doomed;
    // After the swap, a destructor that calls DeleteGuiWindowLater adds to another list than the
    // one being destroyed. The windows die when doomed leaves its scope, after the references to
    // all of them are dropped.
    doomed.swap(state.pendingDeletes);
    // A handler may have put a reference back (a parent restores its focus).
    for (const auto& window : doomed) {
        ForgetGuiWindow(window.get());
    }
}
