/*
 * Starts the GUI on a real renderer for each test and draws it through one camera into pixels that
 * are compared with a stored picture. SetUp builds from the bottom up: the base makes window and
 * renderer, then the camera, texts and widget classes follow, and the toolkit and mediator come
 * last. TearDown runs the other way.
 */
#include "tests/app/AppScreenshotFixture.h"

#include "app/Cameras.h"
#include "engine/localization/CLocalizationManager.h"
#include "gui/core/CGUIDrawHelper.h"
#include "gui/core/GuiToolkit.h"
#include "gui/core/GuiWindowStack.h"
#include "gui/core/SGUIState.h"
#include "gui/widgets/GuiWidgetClasses.h"
#include "tests/support/render/ExpectScreen.h"

namespace Support {

using namespace Korvath::Game::Gui;

AppScreenshotFixture::AppScreenshotFixture()
    : GlFixture(1920, 1080)
{}

void AppScreenshotFixture::SetUp()
{
    GlFixture::SetUp();
    Cameras::SetupGui(m_guiCamera, Width, Height);
    m_renderer->SetCamera(&m_guiCamera);
    Localization::CLocalizationManager::GetInstance().Init("de");
    Localization::CLocalizationManager::GetInstance().LoadTexts("loka.txt");
    RegisterGuiWidgetClasses();
    static_cast<void>(InitGui(m_window.get(), m_renderer.get(), "Arial", "./ini/gui.ini"));
    CreateGuiMediator(&m_guiCamera);
}

void AppScreenshotFixture::TearDown()
{
    // The mediator and toolkit were given pointers to the camera, window and renderer, so they end
    // before the base's TearDown.
    DestroyGuiMediator();
    static_cast<void>(ShutdownGui());
    GlFixture::TearDown();
}

void AppScreenshotFixture::ExpectWindows(const std::string& name)
{
    m_renderer->SetCamera(&m_guiCamera);
    m_renderer->ApplyCamera();
    RenderGui();
    DrawScene(GetGuiState().drawHelper->GetRootNode());
    ExpectScreen(std::string(KV_SOURCE_DIR) + "/tests/app/golden", name, ReadPixels(), Width, Height);
}

CGuiMediator& AppScreenshotFixture::Gui()
{
    return *GetGuiMediator();
}

} // namespace Support
