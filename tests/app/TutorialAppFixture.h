// The application with the real toolkit and installation, a tutorial
// mission started as a player starts it (main menu, campaign menu, tutorial
// selection, mission button, START), and the player's hands: buttons,
// clicks on map tiles, frames on the injected clock.
#pragma once

#include "app/CGuiMediator.h"
#include "app/GuiWidgetNames.h"
#include "app/tutorial/CTutorial.h"
#include "engine/platform/CInputMapper.h"
#include "engine/os/Random.h"
#include "engine/platform/CMouseDevice.h"
#include "game/skills/CSpecialSkillBase.h"
#include "game/units/CUnitMember.h"
#include "game/units/CUnitCommander.h"
#include "game/world/CGameWorld.h"
#include "game/world/CGrid.h"
#include "game/world/CGridTile.h"
#include "game/world/level/CLevel.h"
#include "gui/core/CGUIBasicWindow.h"
#include "gui/core/GuiWindowStack.h"
#include "tests/app/AppServicesFixture.h"

#include <cmath>

namespace Support {

class TutorialAppFixture : public AppServicesFixture {
protected:
    static constexpr int LeftButton = 0;
    static constexpr int RightButton = 1;
    static constexpr int FrameMs = 16;
    static constexpr unsigned PlaySeed = 7;

    TutorialAppFixture() { m_application.UseServices({nullptr, nullptr, &m_input}); }

    static bool IsShown(GWID window)
    {
        const CGUIBasicWindow* found = FindGuiWindow(window);
        return found != nullptr && found->IsVisible();
    }

    // The mission's game built and its first frame run; false when nothing
    // could be started.
    bool StartTutorial(int number, unsigned seed = PlaySeed)
    {
        // The fights of a play-through are rolled on this thread: a fixed
        // seed makes every run play the same game.
        Os::SRand(seed);
        Button(Korvath::Game::Gui::GWID_SIMPLEBUTTON_MAINMENUESTARTGAME);
        Button(Korvath::Game::Gui::GWID_SIMPLEBUTTON_CAMPAIGNMENUTUTORIALSELECTION);
        const std::string name = "GWID_SIMPLEBUTTON_TUTORIALSELECTIONMENUMISSION0" + std::to_string(number);
        Button(GwidHash(name.c_str()));
        Button(Korvath::Game::Gui::GWID_SIMPLEBUTTON_TUTORIALSELECTIONMENUSTART);
        if (!CKorvathTestAccess::FinishPostedGame(m_application) || Tutorial() == nullptr) {
            return false;
        }
        Frame();
        return true;
    }

    static Korvath::Game::Tutorial::CTutorial* Tutorial() { return Korvath::Game::Tutorial::GetTutorial(); }
    static Korvath::Game::CGameWorld* World() { return Korvath::Game::CGameWorld::GetInstance(); }
    static Korvath::Game::CLevel& Level() { return *World()->GetLevel(); }
    static Korvath::Game::CGridTile* Tile(int column, int row) { return Level().GetGrid()->GetTile(column, row); }

    void Frame()
    {
        m_clock.Advance(FrameMs);
        CKorvathTestAccess::RunTutorial(m_application, FrameMs);
    }

    // A press and release over the tile's centre, as the screen shows it at
    // the tutorial's view offset, taken by the next frame.
    void Click(const Korvath::Game::CGridTile& tile, int button)
    {
        float x = 0.0f;
        float y = 0.0f;
        Level().GetGrid()->GetTileCenter(tile.GetColumn(), tile.GetRow(), &x, &y);
        Input::SMouseRecord record;
        record.cursorX = static_cast<int32_t>(std::lround(x)) - m_application.GetView().GetOffsetX();
        record.cursorY = static_cast<int32_t>(std::lround(y)) - m_application.GetView().GetOffsetY();
        record.buttons[static_cast<size_t>(button)] = Input::ButtonPressed;
        m_mouse.Push(record);
        record.buttons[static_cast<size_t>(button)] = Input::ButtonReleased;
        m_mouse.Push(record);
        Frame();
        RefreshSelection();
    }
    // What the level's view does on each refresh of the selection; there is
    // no view headless.
    static void RefreshSelection()
    {
        const Korvath::Game::CGridTile* selected = Level().GetSelectedTile();
        Korvath::Game::CUnitCommander* stack = Korvath::Game::Gui::GetGuiMediator()->GetContainerMenuUnit();
        if (stack == nullptr) {
            stack = selected ? selected->GetUnit() : nullptr;
        }
        if (stack == nullptr || !stack->GetActions().empty()) {
            return;
        }
        stack->RefreshReachableTiles();
        stack->RefreshAttackTargets(false, nullptr);
        if (Korvath::Game::CSpecialSkillBase* skill = ArmedSkill(*stack)) {
            skill->RefreshTargetTiles();
        }
    }
    static Korvath::Game::CSpecialSkillBase* ArmedSkill(const Korvath::Game::CUnitCommander& stack)
    {
        if (stack.GetMembers().empty()) {
            return nullptr;
        }
        for (const auto& skill : stack.GetMembers().front()->GetSkills()) {
            auto* armed = dynamic_cast<Korvath::Game::CSpecialSkillBase*>(skill.get());
            if (armed != nullptr && armed->IsAutoSelected()) {
                return armed;
            }
        }
        return nullptr;
    }

    // Frames until no stack on either side has an action left, or a page
    // stops the world.
    bool Settle()
    {
        for (int frame = 0; frame < 4000; ++frame) {
            if (World() == nullptr || Tutorial()->GetState() != Korvath::Game::Tutorial::CTutorial::StatePlaying ||
                !AnyStackBusy()) {
                if (World() != nullptr && World()->GetLevel() != nullptr) {
                    RefreshSelection();
                }
                return true;
            }
            Frame();
        }
        return false;
    }
    static bool AnyStackBusy()
    {
        for (const auto& [id, object] : World()->GetObjects()) {
            static_cast<void>(id);
            if (const auto* stack = dynamic_cast<const Korvath::Game::CUnitCommander*>(object);
                stack && !stack->GetActions().empty()) {
                return true;
            }
        }
        return false;
    }

    Input::CMouseDevice m_mouse;
    Input::CInputMapper m_input{nullptr, &m_mouse};
};

} // namespace Support
