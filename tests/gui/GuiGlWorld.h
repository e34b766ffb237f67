// The toolkit over a real renderer: a hidden window of the given size, the
// GUI camera exactly as the application sets it up, the gallery's
// definition files as the working folder and the gallery's windows in the
// creator table.
#pragma once

#include "engine/rendering/CCamera.h"
#include "gui/core/CGUIWindowCreators.h"
#include "tests/support/render/GlFixture.h"

#include <filesystem>
#include <string>

namespace GuiTest {

class CGuiGlWorld : public Support::GlFixture {
protected:
    explicit CGuiGlWorld(int width = 1920, int height = 1080)
        : Support::GlFixture(width, height)
    {}

    void SetUp() override;
    void TearDown() override;

    // RenderGui, then the root drawn through the GUI camera.
    void DrawGui();
    // Compares the screen with tests/gui/golden/<name>.png.
    void ExpectGuiScreen(const std::string& name);
    static CGUIBasicWindow* Open(const char* name);

    CCamera m_guiCamera;

private:
    CGUIWindowCreators m_savedCreators;
};

} // namespace GuiTest
