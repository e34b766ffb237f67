#include "tests/gui/GuiGlWorld.h"

#include "gui/core/CGUIDrawHelper.h"
#include "gui/core/GuiToolkit.h"
#include "gui/core/GuiWindowStack.h"
#include "gui/core/SGUIState.h"
#include "tests/gui/GalleryWindows.h"
#include "tests/support/render/ExpectScreen.h"

namespace GuiTest {

void SetupGuiCamera(CCamera& camera, int width, int height)
{
    CViewVolume volume;
    volume.left = 0.0f;
    volume.right = static_cast<float>(width);
    volume.bottom = 0.0f;
    volume.top = static_cast<float>(height);
    volume.nearPlane = 0.1f;
    volume.farPlane = 1001.0f;
    camera.SetPerspective(false);
    camera.SetViewVolume(volume);
    camera.SetAxes({0.0f, 0.0f, 1.0f}, {1.0f, 0.0f, 0.0f}, {0.0f, -1.0f, 0.0f});
    camera.SetPosition({0.0f, static_cast<float>(height), 0.0f});
}

void CGuiGlWorld::SetUp()
{
    Support::GlFixture::SetUp();
    std::filesystem::current_path(std::filesystem::path(KV_GAME_DIR) / ".." / "tests" / "gui_gallery");
    SetupGuiCamera(m_guiCamera, Width, Height);
    m_renderer->SetCamera(&m_guiCamera);
    m_savedCreators = GetGuiWindowCreators();
    GetGuiWindowCreators() = GalleryCreators();
    (void)InitGui(m_window.get(), m_renderer.get(), "Arial", KV_GAME_DIR "/ini/gui.ini");
}

void CGuiGlWorld::TearDown()
{
    (void)ShutdownGui();
    GetGuiWindowCreators() = m_savedCreators;
    Support::GlFixture::TearDown();
}

CGUIBasicWindow* CGuiGlWorld::Open(const char* name)
{
    (void)OpenGuiWindow(GwidHash(name), name);
    return FindGuiWindow(GwidHash(name));
}

void CGuiGlWorld::DrawGui()
{
    RenderGui();
    DrawScene(GetGuiState().drawHelper->GetRootNode());
}

void CGuiGlWorld::ExpectGuiScreen(const std::string& name)
{
    Support::ExpectScreen(std::string(KV_SOURCE_DIR) + "/tests/gui/golden", name, ReadPixels(), Width, Height);
}

} // namespace GuiTest
