// The application on the real engine at 1920x1080 (window manager, renderer
// and input, no sound) with mission 1 built through the new-game task, for
// benchmarks that run its real frame: messages are dispatched as the
// message loop does, so the opponent's end of turn (sent to the main
// window) reaches the application.
#pragma once

#include "app/CKorvath.h"
#include "bench/CBenchScreen.h"
#include "engine/os/window/MessageQueue.h"
#include "engine/os/window/Video.h"
#include "engine/platform/Engine.h"
#include "game/world/CGameWorld.h"
#include "game/world/level/CLevel.h"
#include "tests/app/CKorvathTestAccess.h"

#include <GL/glew.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

class CBenchGame {
public:
    CBenchGame() = default;
    CBenchGame(const CBenchGame&) = delete;
    CBenchGame& operator=(const CBenchGame&) = delete;
    ~CBenchGame()
    {
        if (m_built) {
            CKorvathTestAccess::LeaveGame(m_application);
        }
        if (m_engine) {
            static_cast<void>(Application::ShutdownEngine());
        }
        if (m_video) {
            Os::StopVideo();
        }
    }

    // The engine, the application's start and mission 1 with its first
    // turn; an empty string, else what failed. Settings and autosaves go to
    // a fresh folder of the benchmark's own.
    std::string Open(const char* name)
    {
        const std::filesystem::path documents = std::filesystem::temp_directory_path() / name;
        std::filesystem::remove_all(documents);
        setenv("KV_DOCUMENTS_DIR", documents.c_str(), 1);
        std::filesystem::current_path(KV_GAME_DIR);
        m_video = Os::StartVideo();
        if (!m_video) {
            return "no video";
        }
        if (!m_application.Configure(1, m_argv, m_modes)) {
            return "the application refused to start";
        }
        // As the other benchmarks: the frame's own cost, not the display's.
        m_application.GetDisplayConfig()->verticalSync = false;
        m_engine = Application::InitEngine(&m_application, false, true);
        if (!m_engine || Application::GetRenderer() == nullptr) {
            return "no renderer";
        }
        Application::GetWindowManager()->SetApplication(&m_application);
        m_application.Initialize();
        CKorvathTestAccess::SetMissionId(m_application, 1);
        CKorvathTestAccess::BuildGame(m_application);
        const Korvath::Game::CGameWorld* world = Korvath::Game::CGameWorld::GetInstance();
        m_built = world != nullptr && world->GetLevel() != nullptr;
        return m_built ? "" : "mission 1 did not load";
    }

    CKorvath& Game() { return m_application; }

    // One pass of the message loop: the waiting messages, then the frame,
    // finished on the GPU; in milliseconds.
    double TimedFrame()
    {
        using Clock = std::chrono::steady_clock;
        const Clock::time_point start = Clock::now();
        Os::SMessage message;
        while (Os::PeekMessage(message)) {
            Os::DispatchMessage(message);
        }
        m_application.Frame();
        glFinish();
        return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    }

private:
    char m_program[8] = "korvath";
    char* m_argv[2] = {m_program, nullptr};
    std::vector<Application::SDisplayMode> m_modes{{CBenchScreen::Width, CBenchScreen::Height, 32}};
    CKorvath m_application;
    bool m_video = false;
    bool m_engine = false;
    bool m_built = false;
};
