// The in-game windows of the controller, the in-game main menu, the
// switch-units panel and the tutorial's chapter menus as the player sees
// them at 1920 x 1080, drawn by the real toolkit from the installation.
#include "app/CGuiMediator.h"
#include "app/Cameras.h"
#include "app/GuiWidgetNames.h"
#include "engine/localization/CLocalizationManager.h"
#include "gui/core/CGUIDrawHelper.h"
#include "gui/core/GuiToolkit.h"
#include "gui/core/GuiWindowStack.h"
#include "gui/core/SGUIState.h"
#include "gui/widgets/GuiWidgetClasses.h"
#include "tests/support/render/ExpectScreen.h"
#include "tests/support/render/GlFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace Korvath::Game::Gui;

class InGameScreenshotTest : public Support::GlFixture {
protected:
    InGameScreenshotTest()
        : Support::GlFixture(1920, 1080)
    {}

    void SetUp() override
    {
        Support::GlFixture::SetUp();
        Cameras::SetupGui(m_guiCamera, Width, Height);
        m_renderer->SetCamera(&m_guiCamera);
        Localization::CLocalizationManager::GetInstance().Init("de");
        Localization::CLocalizationManager::GetInstance().LoadTexts("loka.txt");
        RegisterGuiWidgetClasses();
        static_cast<void>(InitGui(m_window.get(), m_renderer.get(), "Arial", "./ini/gui.ini"));
        CreateGuiMediator(&m_guiCamera);
    }

    void TearDown() override
    {
        DestroyGuiMediator();
        static_cast<void>(ShutdownGui());
        Support::GlFixture::TearDown();
    }

    void ExpectWindows(const std::string& name)
    {
        m_renderer->SetCamera(&m_guiCamera);
        m_renderer->ApplyCamera();
        RenderGui();
        DrawScene(GetGuiState().drawHelper->GetRootNode());
        Support::ExpectScreen(std::string(KV_SOURCE_DIR) + "/tests/app/golden", name, ReadPixels(), Width, Height);
    }

    CGuiMediator& Gui() { return *GetGuiMediator(); }

    CCamera m_guiCamera;
};

// Without a world nobody is on turn: the forced and the opponent's state.
TEST_F(InGameScreenshotTest, ControllerWithTheAmericanFlag)
{
    static_cast<void>(OpenGuiWindow(GWID_MENU_CONTROLLMENU, "GWID_MENU_CONTROLLMENU"));
    Gui().UpdateControllerMenu(true);
    ExpectWindows("GWID_MENU_CONTROLLMENU");
}

TEST_F(InGameScreenshotTest, InGameMainMenu)
{
    Gui().ShowInGameMainMenu(true);
    ExpectWindows("GWID_MENU_INGAMEMAINMENU");
}

TEST_F(InGameScreenshotTest, SwitchUnitsWithEmptyLists)
{
    Gui().ShowSwitchUnits(true);
    ExpectWindows("GWID_MENU_SWITCHUNITS");
}

TEST_F(InGameScreenshotTest, TutorialMenusOnTheTerrainChapter)
{
    Gui().ShowTutorialMenus(true);
    Gui().ShowTutorialChapter(GWID_SIMPLEBUTTON_TUTORIALTERRAIN);
    ExpectWindows("GWID_MENU_TUTORIALINFOMENU");
}

} // namespace
