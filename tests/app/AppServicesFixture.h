// The application configured with the real toolkit, the demo's definitions,
// prototypes and skills, and its game services made, without a window or
// renderer: the base of the fixtures that build games in the application.
#pragma once

#include "app/CGuiMediator.h"
#include "app/CKorvath.h"
#include "engine/localization/CLocalizationManager.h"
#include "game/prototypes/CPrototypeDatabase.h"
#include "game/skills/CSkillFactory.h"
#include "game/skills/CSkillTable.h"
#include "gui/core/GuiToolkit.h"
#include "gui/widgets/GuiWidgetClasses.h"
#include "tests/app/CKorvathTestAccess.h"
#include "tests/support/CFixedClock.h"
#include "tests/support/CSandboxFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <utility>
#include <vector>

namespace Support {

class AppServicesFixture : public testing::Test {
protected:
    // The display modes the system offers, the desktop's first.
    explicit AppServicesFixture(std::vector<Application::SDisplayMode> modes = {{1920, 1080, 32}})
        : m_modes(std::move(modes))
    {
        std::filesystem::current_path(KV_GAME_DIR);
        m_application.Configure(1, m_argv, m_modes);
        Localization::CLocalizationManager::GetInstance().Init("de");
        Localization::CLocalizationManager::GetInstance().LoadTexts("loka.txt");
        RegisterGuiWidgetClasses();
        static_cast<void>(InitGui(nullptr, nullptr, "Arial", "./ini/gui.ini"));
        Korvath::Game::Gui::CreateGuiMediator(nullptr);
        static_cast<void>(Korvath::Prototypes::CPrototypeDatabase::CreateInstance().Load("data/prototypes/"));
        Korvath::Game::CSkillFactory::Install();
        static_cast<void>(Korvath::Game::CSkillTable::CreateInstance().Load());
        CKorvathTestAccess::MakeGameServices(m_application);
    }
    ~AppServicesFixture() override
    {
        m_application.Shutdown();
        std::filesystem::current_path(m_sandbox.Path());
    }

    // The button's command as the toolkit posts it.
    bool Button(GWID button) { return m_application.HandleMessage({32769, 0, button}); }

    CFixedClock m_clock{1000};
    CSandboxFolder m_sandbox;
    char m_program[8] = "korvath";
    char* m_argv[2] = {m_program, nullptr};
    std::vector<Application::SDisplayMode> m_modes;
    CKorvath m_application;
};

} // namespace Support
