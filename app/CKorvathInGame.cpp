// The in-game buttons: ending a turn with its autosave, the controller and
// in-game main menu, the tutorial's chapter menus and the switch-units
// buttons.
#include "app/CKorvath.h"

#include "app/CGuiMediator.h"
#include "app/CSettings.h"
#include "app/EndOfTurn.h"
#include "app/GuiWidgetNames.h"
#include "app/saves/SaveFolder.h"
#include "engine/filesystem/UserDocumentsPath.h"
#include "game/missions/save/CSaveGame.h"
#include "game/view/effects/CEffect.h"
#include "game/world/CGameWorld.h"
#include "game/world/CGridTile.h"
#include "game/world/CPlayer.h"
#include "game/world/level/CLevel.h"
#include "game/world/level/ILevelPresentation.h"

#include <algorithm>
#include <ctime>
#include <cstdio>

using namespace Korvath::Game;
using namespace Korvath::Game::Gui;

namespace {

// EndTurnCommand treats lower numbers as campaign missions and autosaves them: 999 does, 1000 does
// not. The -1 of a named level is lower too.
constexpr int FirstTutorialMission = 1000;

// The ids are listed one by one, so they need not be consecutive. A skill button absent from the
// list would fall through to the slide buttons and tutorial chapters in HandleInGameButton.
bool IsSkillButton(uint32_t button)
{
    static const GWID buttons[] = {GWID_SIMPLEBUTTON_SABOTAGE1, GWID_SIMPLEBUTTON_SABOTAGE2,
                                   GWID_SIMPLEBUTTON_SABOTAGE3, GWID_SIMPLEBUTTON_SABOTAGE4,
                                   GWID_SIMPLEBUTTON_SABOTAGE5, GWID_SIMPLEBUTTON_SABOTAGE6,
                                   GWID_SIMPLEBUTTON_SABOTAGE7};
    for (const GWID id : buttons) {
        if (id == button) {
            return true;
        }
    }
    return false;
}

// The stack on the level's selected tile.
CUnitCommander* SelectedStack()
{
    // Null when there is no world, level, selected tile or unit on it; the result is passed on to
    // the mediator unchecked.
    const CGameWorld* world = CGameWorld::GetInstance();
    const CLevel* level = world ? world->GetLevel() : nullptr;
    const CGridTile* tile = level ? level->GetSelectedTile() : nullptr;
    return tile ? tile->GetUnit() : nullptr;
}

// Only tells whether the button belongs to the group. Which class and direction it means is left
// to SwitchToNextUnit, which gets the same id.
bool IsSwitchUnitsButton(uint32_t button)
{
    static const GWID buttons[] = {
        GWID_SIMPLEBUTTON_SWITCHUNITSTANKBACK,      GWID_SIMPLEBUTTON_SWITCHUNITSTANKFORWARD,
        GWID_SIMPLEBUTTON_SWITCHUNITSAIRCRAFTBACK,  GWID_SIMPLEBUTTON_SWITCHUNITSAIRCRAFTFORWARD,
        GWID_SIMPLEBUTTON_SWITCHUNITSARTILLERYBACK, GWID_SIMPLEBUTTON_SWITCHUNITSARTILLERYFORWARD,
        GWID_SIMPLEBUTTON_SWITCHUNITSINFANTRYBACK,  GWID_SIMPLEBUTTON_SWITCHUNITSINFANTRYFORWARD,
        GWID_SIMPLEBUTTON_SWITCHUNITSSPECIALBACK,   GWID_SIMPLEBUTTON_SWITCHUNITSSPECIALFORWARD};
    for (const GWID id : buttons) {
        if (id == button) {
            return true;
        }
    }
    return false;
}

} // namespace

// True means the report was used up here, false that it was none of these. Unlike
// HandleInGameButton, it checks for a mediator before using it.
bool CKorvath::HandleInGameReport(const Application::SWindowMessage& message)
{
    constexpr Os::UINT CheckToggled = 2309;
    constexpr Os::UINT MenuDragged = 2332;
    constexpr Os::UINT MenuPressed = 2333;
    constexpr Os::UINT WidgetHovered = 2335;
    if ((message.message == MenuDragged || message.message == MenuPressed) && message.word == GWID_MENU_MINIMAP) {
        // A press closes the buy menu as well as moving the view; a drag moves the view only.
        if (message.message == MenuPressed && GetGuiMediator()) {
            GetGuiMediator()->CloseBuyMenu(true);
        }
        // The low 16 bits hold x and the high 16 bits y: 0x00320064 gives x 100 and y 50. Going
        // through an unsigned type keeps the shift from bringing in sign bits.
        const auto packed = static_cast<uint32_t>(message.value);
        MoveViewToMinimapPoint(static_cast<int>(packed & 0xFFFF), static_cast<int>(packed >> 16),
                               message.message == MenuDragged);
        return true;
    }
    if (message.message == WidgetHovered && GetGuiMediator()) {
        // For this message the value is the hovered window's address and not a number, so the cast
        // holds for WidgetHovered alone.
        ShowHoveredWidgetTooltip(reinterpret_cast<const CGUIBasicWindow*>(message.value));
        return true;
    }
    if (message.message == CheckToggled && message.word == GWID_CHECKBUTTON_UNITALERTSHORTENED && GetGuiMediator()) {
        GetGuiMediator()->OnSpecialActionControl(GWID_CHECKBUTTON_UNITALERTSHORTENED, SelectedStack());
        return true;
    }
    return false;
}

// Turns a point on the minimap into the map position of the screen's top left corner, keeps that
// within the map and moves the view there. Does nothing without a presentation, which does the
// conversion.
void CKorvath::MoveViewToMinimapPoint(int x, int y, bool tellMediator)
{
    const CGameWorld* world = CGameWorld::GetInstance();
    const CLevel* level = world ? world->GetLevel() : nullptr;
    const ILevelPresentation* presentation = level ? level->GetPresentation() : nullptr;
    if (presentation == nullptr) {
        return;
    }
    int originX = 0;
    int originY = 0;
    presentation->GetViewOriginAt(x, y, &originX, &originY);
    int mapWidth = 0;
    int mapHeight = 0;
    level->GetMapSize(&mapWidth, &mapHeight);
    // The lower bound first: a map smaller than the screen ends at its size.
    originX = std::min(std::max(originX, 0), mapWidth - m_view.ScreenWidth());
    // With a map 2000 high and a screen of 600, a wanted 1700 becomes 1400. With a map only 500
    // high the result is -100, because the upper bound is applied last.
    originY = std::min(std::max(originY, 0), mapHeight - m_view.ScreenHeight());
    // PlaceAt gets the lower edge of the view for y, so an origin of 1400 on a screen of 600 is
    // passed as 2000. SetViewOffset below takes the origin itself.
    m_view.PlaceAt(CVector3{static_cast<float>(originX), static_cast<float>(originY + m_view.ScreenHeight()), 0.0f});
    if (tellMediator && GetGuiMediator()) {
        GetGuiMediator()->SetViewOffset(originX, originY);
    }
}

// Returns true for every button, even one that nothing here recognises, so a handler asked after
// this one would get no buttons. The mediator must exist.
bool CKorvath::HandleInGameButton(uint32_t button)
{
    CGuiMediator& gui = *GetGuiMediator();
    if (button == GWID_SIMPLEBUTTON_FINISHROUND) {
        EndTurnCommand();
    } else if (button == GWID_SIMPLEBUTTON_CONTROLLERMENUMENU) {
        SetState(StateGameMenu);
        gui.ShowInGameMainMenu(true);
    } else if (button == GWID_SIMPLEBUTTON_INGAMEMAINMENUGAMEOPTIONS) {
        // Records that the options were opened from a running game. The current settings are
        // copied to m_settingsBackup before the dialog opens, so the earlier values survive
        // changes made in it.
        m_optionsInGame = true;
        SetState(StateGameMenu);
        *m_settingsBackup = *m_settings;
        gui.HideInGameMenus();
        gui.ShowOptionsDialog(true);
        gui.UpdateOptionsDialog(m_acceptedModes, *m_settings, 0);
    } else if (button == GWID_SIMPLEBUTTON_INGAMEMAINMENUTUTORIAL) {
        SetState(StateGameMenu);
        gui.ShowInGameMainMenu(false);
        gui.ShowTutorialMenus(true);
    } else if (button == GWID_SIMPLEBUTTON_TUTORIALINFOMENUCLOSE) {
        gui.ShowTutorialMenus(false);
        SetState(StateGame);
        gui.ReturnToGame();
    } else if (button == GWID_SIMPLEBUTTON_INGAMEMAINMENUQUITGAME) {
        // Nothing is left yet: the button's id goes along with the question, so that the answer
        // can be matched to it.
        gui.AskQuestion(GWID_DIALOG_MESSAGE_QUESTION, GWID_SIMPLEBUTTON_INGAMEMAINMENUQUITGAME);
    } else if (button == GWID_SIMPLEBUTTON_INGAMEMAINMENUCONTINUE) {
        SetState(StateGame);
        gui.ShowInGameMainMenu(false);
        gui.ReturnToGame();
    } else if (button == GWID_SIMPLEBUTTON_UNITSPECIALACTION ||
               button == GWID_SIMPLEBUTTON_UNITSPECIALACTIONSHORTENED) {
        gui.OnSpecialActionControl(button, SelectedStack());
    } else if (IsSkillButton(button)) {
        gui.SelectSpecialAction(button, SelectedStack());
    } else if (button == GWID_SIMPLEBUTTON_SABOTAGEMENUCLOSE) {
        // The special-action menu's own close button; it also closes the
        // unit-info dialog when that is open.
        gui.CloseSpecialActionMenu();
        gui.ShowUnitInfoDialog(false);
    } else if (button == GWID_SIMPLEBUTTON_SHOWMINIMAP || button == GWID_SIMPLEBUTTON_HIDEMINIMAP) {
        gui.ShowMinimap(button == GWID_SIMPLEBUTTON_SHOWMINIMAP, false);
    } else if (button == GWID_SIMPLEBUTTON_UNITINFO || button == GWID_SIMPLEBUTTON_UNITINFOSHORTENED) {
        gui.ShowUnitInfoDialog(true);
    } else if (button == GWID_SIMPLEBUTTON_UNITINFODIALOGCLOSE) {
        gui.ShowUnitInfoDialog(false);
    } else if (IsSwitchUnitsButton(button)) {
        // A null tile means there is no unit to switch to, and the selection stays. Otherwise
        // SelectTile does all that a click on the map would do, including centring on an own unit.
        if (CGridTile* tile = gui.SwitchToNextUnit(button)) {
            SelectTile(tile);
        }
    } else if (!gui.OnSlideButton(button)) {
        // Every other button may be one of the tutorial's chapters.
        gui.ShowTutorialChapter(button);
    }
    return true;
}

// Locks the controls and clears the menus before the turn ends, and looks at the wait effect only
// afterwards, when the current player may have changed.
void CKorvath::EndTurnCommand()
{
    CGameWorld* world = CGameWorld::GetInstance();
    CGuiMediator& gui = *GetGuiMediator();
    if (world == nullptr) {
        return;
    }
    gui.UpdateControllerMenu(false);
    gui.CloseSpecialActionMenu();
    gui.HideInGameMenus();
    // Open before the world empties the log, so the opponent's fights show.
    gui.ShowFightLog(true);
    // The command can come while a menu has the game in StateGameMenu, and those menus have just
    // been hidden.
    SetState(StateGame);
    // The human's selection ends with the turn: its markers would stay on
    // the map through the opponent's turn.
    if (world->GetCurrentPlayer() == Human()) {
        SelectTile(nullptr);
    }
    const bool campaign = m_missionId < FirstTutorialMission;
    // The autosave is handed over as a callback, so EndTurnAndAutosave decides when it runs.
    // Outside the campaign it gets an empty function and there is nothing to call.
    static_cast<void>(Korvath::App::EndTurnAndAutosave(
        *world, gui, campaign ? std::function<void()>([this] { Autosave(); }) : nullptr));
    // Nested commands ran inside: this shows the state they left.
    if (m_secondWait) {
        const CPlayer* current = world->GetCurrentPlayer();
        // Without a current player the effect is shown too, as if the opponent were on turn.
        m_secondWait->SetVisible(current == nullptr || current != Human());
    }
}

// Saves the world with the camera position, under a path that WriteAutosave makes from the folder
// and the local time. A failure is logged and does not stop the turn.
void CKorvath::Autosave()
{
    CGameWorld* world = CGameWorld::GetInstance();
    if (world == nullptr) {
        return;
    }
    const std::string folder = FileSystem::UserDocumentsPath("", "saves", FileSystem::UserBaseFolder, true);
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // Writes into the caller's own structure, not the static buffer localtime shares; if the time
    // cannot be converted, no save is written.
    if (localtime_r(&now, &local) == nullptr) {
        return;
    }
    const CVector3 position = m_worldCamera.position;
    // The same x, y, z order in which LoadGameTask reads the camera back.
    const float camera[3] = {position.x, position.y, position.z};
    // The lambda refers to the local camera array, so it may only be called before WriteAutosave
    // returns and must not be kept.
    const bool saved = Korvath::App::WriteAutosave(folder, local, [world, &camera](const std::string& path) {
        return CSaveGame::Save(*world, path.c_str(), camera);
    });
    if (!saved) {
        std::fprintf(stderr, "Autosave in %s failed\n", folder.c_str());
    }
}
