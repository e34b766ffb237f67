// The demo's first mission, headless, with the mediator on recording
// windows: the fixture of the unit panel's and the unit-info dialog's tests.
#pragma once

#include "app/CGuiMediator.h"
#include "app/GuiWidgetNames.h"
#include "engine/localization/CLocalizationManager.h"
#include "game/missions/CCampaignFactory.h"
#include "game/missions/CMapObjectFactory.h"
#include "game/prototypes/CPrototypeUnit.h"
#include "game/skills/CSkillFactory.h"
#include "game/skills/CSkillTable.h"
#include "game/units/CSpecialSkill.h"
#include "game/units/CUnitCommander.h"
#include "game/units/CUnitObjectFactory.h"
#include "game/world/CGameWorld.h"
#include "game/world/level/CLevel.h"
#include "tests/app/CRecordingWindows.h"
#include "tests/support/game/CHeadlessGame.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Support {

class MissionPanelsFixture : public testing::Test {
protected:
    MissionPanelsFixture()
    {
        for (const char* name : Korvath::Game::Gui::WidgetNames()) {
            m_windows.AddWidget(name);
        }
    }

    ~MissionPanelsFixture() override
    {
        m_game.LeaveGame();
        Korvath::Game::CSpecialSkill::SetFactory(nullptr);
        Korvath::Game::CSkillTable::DestroyInstance();
    }

    // The mission with its real stacks and skills.
    void StartMission(bool tutorial = false)
    {
        Korvath::Game::CSkillFactory::Install();
        ASSERT_TRUE(Korvath::Game::CSkillTable::CreateInstance().Load());
        EnterMission(tutorial);
    }
    // The mission on the mediator, its set-up's window calls forgotten.
    void EnterMission(bool tutorial)
    {
        ASSERT_TRUE(m_game.PrototypesLoaded());
        SHeadlessGameSetup setup;
        setup.services.ui = &m_mediator;
        setup.services.campaigns = &m_campaigns;
        setup.services.levelObjects = &m_objects;
        ASSERT_TRUE(m_game.StartMission(1, setup)) << m_game.GetError();
        m_mediator.OnLevelStart(tutorial);
        m_windows.calls.clear();
    }

    // The first stack of the player whose unit type is the given one.
    Korvath::Game::CUnitCommander* FirstStackOf(Korvath::Game::CPlayer& player, const std::string& type) const
    {
        std::vector<Korvath::Game::CUnitCommander*> stacks;
        m_game.World().GetUnits(&player, stacks);
        for (Korvath::Game::CUnitCommander* stack : stacks) {
            if (stack->GetPrototype() && stack->GetPrototype()->GetUnitTypeName() == type && stack->GetTile()) {
                return stack;
            }
        }
        return nullptr;
    }

    void Select(Korvath::Game::CUnitCommander* stack) const
    {
        m_game.World().GetLevel()->SetSelectedTile(stack ? stack->GetTile() : nullptr);
    }

    // The text of a key as the mediator reads it (the key itself while no
    // texts are loaded).
    static std::string Localized(const std::string& key)
    {
        const std::wstring wide(key.begin(), key.end());
        return Localization::CLocalizationManager::GetInstance().GetText(wide.c_str());
    }

    bool Opened(GWID window) const { return m_windows.IsOpen(window); }
    const std::string& Text(GWID id) { return m_windows.Widget(id).text; }

    Korvath::Game::CCampaignFactory m_campaigns;
    Korvath::Game::CUnitObjectFactory m_units;
    Korvath::Game::CMapObjectFactory m_objects{&m_units};
    CHeadlessGame m_game;
    CRecordingWindows m_windows;
    Korvath::Game::Gui::CGuiMediator m_mediator{nullptr, m_windows, nullptr};
};

} // namespace Support
