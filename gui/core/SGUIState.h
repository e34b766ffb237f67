// The GUI toolkit's process-wide variables: theme folders, fonts, the
// window stack and cache, and the message, focus, capture and tooltip state.
// The design's named singleton; main thread only.
#pragma once

#include "engine/os/window/WindowMessages.h"
#include "gui/core/SGUIFontDescription.h"

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

class CBitmapFont;
class CGUIBasicWindow;
class CGUIDrawHelper;

// Theme folder slots, put in front of picture names.
enum EGuiThemeFolder : int {
    GuiFolderMenus = 0,
    GuiFolderDialogs,
    GuiFolderButtons,
    GuiFolderListFields,
    GuiFolderLabelFields,
    GuiFolderRadioGroups,
    GuiFolderProgressBars, // not in gui.ini: stays empty
    GuiFolderTables,
    GuiFolderScrollBars,
    GuiFolderCount
};

struct SGUIFontEntry {
    SGUIFontDescription description;
    CBitmapFont* font = nullptr; // owned by the renderer's font cache
};

struct SGUIState {
    static constexpr std::size_t FolderCapacity = 255;
    static constexpr std::size_t CacheCapacity = 50;

    // --- toolkit (initialisation, fonts, window stack) ---
    Os::HWND mainWindow = nullptr; // receives the notifications
    std::string themeFolders[GuiFolderCount];
    std::unique_ptr<CGUIDrawHelper> drawHelper; // none without a renderer
    std::map<std::string, SGUIFontEntry> fonts;
    std::deque<CGUIBasicWindow*> openWindows;   // index 0 is the front
    std::deque<CGUIBasicWindow*> closedWindows; // index 0 is the newest
    // Every menu and dialog made; they own them until eviction or shutdown.
    std::vector<std::unique_ptr<CGUIBasicWindow>> createdMenus;
    std::vector<std::unique_ptr<CGUIBasicWindow>> createdDialogs;
    int32_t textVariant = 0;

    // --- messages ---
    int32_t currentMessage = 0;
    Os::WPARAM word = 0;        // pointer-sized: reports carry window addresses
    Os::LPARAM value = 0;       // for mouse codes y * 65536 + x
    uint32_t hitPosition = 0;   // x low, y high, as the last IsHit read it
    uint32_t pressPosition = 0; // where the left button went down or the last drag step ended
    int32_t dragDeltaX = 0;
    int32_t dragDeltaY = 0;
    CGUIBasicWindow* focusWindow = nullptr;   // not owned
    CGUIBasicWindow* captureWindow = nullptr; // not owned
    CGUIBasicWindow* tooltipWindow = nullptr; // not owned
    bool taken = false;
    uint32_t frameTime = 0; // milliseconds of the current frame

    // --- deferred deletion ---
    // Windows that left every list; deleted once the outermost dispatch
    // returns, at the start of RenderGui and at shutdown.
    std::vector<std::unique_ptr<CGUIBasicWindow>> pendingDeletes;
    int dispatchDepth = 0;
    bool initialised = false;
    std::thread::id thread; // the thread InitGui ran on
};

SGUIState& GetGuiState();
