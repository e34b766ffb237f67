// The application's windows at 1920 x 1080 on a real renderer: the toolkit
// started from the installation's definitions and German texts, the GUI
// mediator on the GUI camera, and the drawn windows compared with a golden.
#pragma once

#include "app/CGuiMediator.h"
#include "engine/rendering/CCamera.h"
#include "tests/support/render/GlFixture.h"

#include <string>

namespace Support {

class AppScreenshotFixture : public GlFixture {
protected:
    AppScreenshotFixture();

    void SetUp() override;
    void TearDown() override;

    // Draws the open windows and compares them with golden/<name>.
    void ExpectWindows(const std::string& name);

    static Korvath::Game::Gui::CGuiMediator& Gui();

    CCamera m_guiCamera;
};

} // namespace Support
