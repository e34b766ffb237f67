// The contract between the engine and a game: the game implements
// IApplication and the runner drives it through its whole life.
#pragma once

#include "engine/os/window/SDisplayConfig.h"
#include "engine/os/window/WindowMessages.h"

#include <string>
#include <vector>

namespace Application {

using SDisplayMode = Os::SDisplayMode;
using SDisplayConfig = Os::SDisplayConfig;

// A window message as the application sees it.
struct SWindowMessage {
    Os::UINT message = 0;
    Os::LPARAM value = 0; // the long parameter
    Os::WPARAM word = 0;  // the word parameter
};

class IApplication {
public:
    virtual ~IApplication() = default;
    // False ends the program before any engine service starts.
    virtual bool Configure(int argc, char** argv, const std::vector<SDisplayMode>& modes) = 0;
    virtual void Initialize() = 0;
    virtual bool Shutdown() = 0;
    // One frame; runs whenever no message is waiting and the window is active.
    virtual void Frame() = 0;
    // The loop took WM_QUIT.
    virtual void RequestQuit() = 0;
    // The loop ends as soon as this answers true.
    virtual bool IsQuitting() = 0;
    // The application's own display wishes; read by the engine start and the
    // window manager.
    virtual SDisplayConfig* GetDisplayConfig() = 0;
    virtual std::wstring GetTitle() = 0;
    // Messages neither the GUI nor the window procedure took; true = handled.
    virtual bool HandleMessage(const SWindowMessage& message) = 0;
    // Window pixels to application coordinates.
    virtual void ScaleCursor(unsigned x, unsigned y, unsigned* outX, unsigned* outY) = 0;
};

} // namespace Application
