// The window and renderer the application benchmarks draw into: 1920x1080,
// no vertical sync, the installation folder as the working folder.
#pragma once

#include "engine/os/gl/GlAttributes.h"
#include "engine/os/window/CWindow.h"
#include "engine/os/window/Video.h"
#include "engine/rendering/CRenderer.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <vector>

class CBenchScreen {
public:
    static constexpr int Width = 1920;
    static constexpr int Height = 1080;

    CBenchScreen() = default;
    CBenchScreen(const CBenchScreen&) = delete;
    CBenchScreen& operator=(const CBenchScreen&) = delete;
    ~CBenchScreen()
    {
        if (m_renderer) {
            static_cast<void>(m_renderer->Release());
        }
    }

    // False without a GL context.
    bool Open()
    {
        std::filesystem::current_path(KV_GAME_DIR);
        if (!Os::StartVideo()) {
            return false;
        }
        Os::SDisplayConfig config;
        config.verticalSync = false;
        Os::SetGlAttributes(config);
        m_window = Os::CWindow::Create({L"bench", Width, Height}, Ignore);
        m_renderer = std::make_unique<Rendering::CRenderer>();
        return m_window && m_renderer->Init(config, m_window.get());
    }

    Os::CWindow* Window() { return m_window.get(); }
    Rendering::CRenderer& Renderer() { return *m_renderer; }

    // The 99th percentile of the times (sorted in place); 0 for none.
    static double P99(std::vector<double>& ms)
    {
        if (ms.empty()) {
            return 0.0;
        }
        std::sort(ms.begin(), ms.end());
        return ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
    }

private:
    static Os::LRESULT Ignore(Os::HWND, Os::UINT, Os::WPARAM, Os::LPARAM) { return 0; }

    std::unique_ptr<Os::CWindow> m_window;
    std::unique_ptr<Rendering::CRenderer> m_renderer;
};
