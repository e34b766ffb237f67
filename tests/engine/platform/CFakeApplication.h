// An application that records what the engine asks of it and quits when
// told to.
#pragma once

#include "engine/platform/IApplication.h"

#include <string>
#include <vector>

namespace PlatformTest {

class CFakeApplication : public Application::IApplication {
public:
    bool Configure(int, char**, const std::vector<Application::SDisplayMode>& modes) override
    {
        calls.push_back("Configure");
        seenModes = modes;
        return configureResult;
    }
    void Initialize() override { calls.push_back("Initialize"); }
    bool Shutdown() override
    {
        calls.push_back("Shutdown");
        return true;
    }
    // A request becomes quitting in the next frame, as the game does it.
    void Frame() override
    {
        ++frames;
        if (quitRequested || (quitAfterFrames > 0 && frames >= quitAfterFrames)) {
            quitting = true;
        }
    }
    void RequestQuit() override
    {
        ++quitRequests;
        quitRequested = true;
    }
    bool IsQuitting() override { return quitting; }
    Application::SDisplayConfig* GetDisplayConfig() override { return &config; }
    std::wstring GetTitle() override { return L"Dravmoor"; }
    bool HandleMessage(const Application::SWindowMessage& message) override
    {
        messages.push_back(message);
        return handleResult;
    }
    // Doubles, so a test sees that the window procedure scaled.
    void ScaleCursor(unsigned x, unsigned y, unsigned* outX, unsigned* outY) override
    {
        *outX = x * 2;
        *outY = y * 2;
    }

    Application::SDisplayConfig config;
    bool configureResult = true;
    bool handleResult = true;
    int quitAfterFrames = 0; // 0: only a quit request ends

    std::vector<std::string> calls;
    std::vector<Application::SDisplayMode> seenModes;
    std::vector<Application::SWindowMessage> messages;
    int frames = 0;
    int quitRequests = 0;
    bool quitRequested = false;
    bool quitting = false;
};

} // namespace PlatformTest
