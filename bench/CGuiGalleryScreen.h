// The benchmarks' screen with the GUI toolkit over the test gallery's
// definition files, seen through the application's GUI camera.
#pragma once

#include "bench/CBenchScreen.h"
#include "engine/rendering/CCamera.h"
#include "engine/rendering/PixelCamera.h"
#include "gui/core/GuiToolkit.h"

#include <filesystem>

class CGuiGalleryScreen : public CBenchScreen {
public:
    ~CGuiGalleryScreen()
    {
        if (m_gui) {
            static_cast<void>(ShutdownGui());
        }
    }

    // False without a GL context or without the toolkit's settings.
    bool Open()
    {
        if (!CBenchScreen::Open()) {
            return false;
        }
        std::filesystem::current_path(std::filesystem::path(KV_GAME_DIR) / ".." / "tests" / "gui_gallery");
        Rendering::SetupPixelCamera(m_camera, Width, Height);
        Renderer().SetCamera(&m_camera);
        m_gui = InitGui(Window(), &Renderer(), "Arial", KV_GAME_DIR "/ini/gui.ini");
        return m_gui;
    }

private:
    CCamera m_camera;
    bool m_gui = false;
};
