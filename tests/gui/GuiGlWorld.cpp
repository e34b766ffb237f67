/*
 * Starts the toolkit on a real renderer for each test and stops it again. SetUp needs the base
 * fixture's window and renderer first, and swaps the shared creator table before InitGui. TearDown
 * shuts the toolkit down while the renderer still exists, then restores the table. In between,
 * tests open windows by name, draw the root node and compare pixels with a stored picture.
 */
#include "tests/gui/GuiGlWorld.h"

#include "engine/rendering/PixelCamera.h"
#include "gui/core/CGUIDrawHelper.h"
#include "gui/core/GuiToolkit.h"
#include "gui/core/GuiWindowStack.h"
#include "gui/core/SGUIState.h"
#include "tests/gui/GalleryWindows.h"
#include "tests/support/render/ExpectScreen.h"

namespace GuiTest {

void CGuiGlWorld::SetUp()
{
    Support::GlFixture::SetUp();
    std::filesystem::current_path(std::filesystem::path(KV_GAME_DIR) / ".." / "tests" / "gui_gallery");
    Rendering::SetupPixelCamera(m_guiCamera, Width, Height);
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
    // The caller gets what the lookup finds, whatever the opening call returned.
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
