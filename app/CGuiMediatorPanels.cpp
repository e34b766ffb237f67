// The mediator's fixed in-game panels: the controller menu, the in-game main
// menu and the tutorial's chapter menus.
#include "app/CGuiMediator.h"

#include "app/GuiWidgetNames.h"
#include "app/InGameTextKeys.h"
#include "app/MediatorTexts.h"
#include "game/units/CUnitCommander.h"
#include "game/world/CGameWorld.h"
#include "game/world/CGridTile.h"
#include "game/world/CPlayer.h"
#include "game/world/level/CLevel.h"

#include <string_view>

namespace Korvath::Game::Gui {
namespace {

// Shows, hides and greys fixed in-game windows through m_windows, while what to show is decided
// from the turn, the selected tile and the mediator's tutorial mode. The main menu and the chapter
// menus both call HideInGameMenus before they open. Opening the chapter menus ends in
// ShowTutorialChapter, which writes the title and text of the info window, so it runs after that
// window has been opened.
constexpr int StateEnabled = 0;
constexpr int StateDisabled = 3;

// Walks from the world to the selected tile's stack and gives false at the first null link, so it
// can be asked before a level is loaded or with nothing selected. Side 0 counts as own; a stack
// without an owner does not.
bool OwnStackSelected()
{
    const CGameWorld* world = CGameWorld::GetInstance();
    const CLevel* level = world != nullptr ? world->GetLevel() : nullptr;
    const CGridTile* tile = level != nullptr ? level->GetSelectedTile() : nullptr;
    const CUnitCommander* stack = tile != nullptr ? tile->GetUnit() : nullptr;
    return stack != nullptr && stack->GetOwner() != nullptr && stack->GetOwner()->GetSide() == 0;
}

} // namespace

void CGuiMediator::UpdateControllerMenu(bool force)
{
    // Before the end of the human's turn the controls go off and the flag
    // shows who plays next.
    const bool disable = IsHumanOnTurn() && !force;
    // With the human on turn, force false gives StateDisabled and the Germany flag; force true
    // gives StateEnabled and the USA flag.
    const int state = disable ? StateDisabled : StateEnabled;
    m_windows.SetState(GWID_MENU_CONTROLLMENU, state);
    m_windows.SetState(GWID_SIMPLEBUTTON_FINISHROUND, state);
    m_windows.SetVisible(GWID_LABELFIELD_CONTROLLERMENUFLAGUSA, !disable);
    m_windows.SetVisible(GWID_LABELFIELD_CONTROLLERMENUFLAGGERMANY, disable);
    // The details button follows the selection; a game begins with none.
    SetUnitInfoEnabled(!disable && OwnStackSelected());
}

void CGuiMediator::CloseGameWindows()
{
    for (const GWID id : {GWID_DIALOG_UNITINFO, GWID_MENU_TUTORIALBUTTONMENU, GWID_MENU_TUTORIALINFOMENU,
                          GWID_MENU_TOOLTIPS, GWID_MENU_TOOLTIPSGUI, GWID_MENU_TOOLTIPSBUYMENU}) {
        m_windows.Close(id, true);
    }
    // Besides the windows, the lists of stack pointers and the remembered map tile are dropped, so
    // neither carries over.
    m_switchLists.Clear();
    ClearMapTooltipTile();
}

void CGuiMediator::SetUnitInfoEnabled(bool enabled)
{
    m_windows.SetState(GWID_SIMPLEBUTTON_UNITINFO, enabled ? StateEnabled : StateDisabled);
}

void CGuiMediator::ShowInGameMainMenu(bool show)
{
    if (show) {
        HideInGameMenus();
        m_windows.Open(GWID_MENU_INGAMEMAINMENU, "GWID_MENU_INGAMEMAINMENU");
        // A window rebuilt from its record after leaving the cache has SAVE enabled.
        m_windows.SetState(GWID_SIMPLEBUTTON_INGAMEMAINMENUSAVEGAME, m_tutorialMode ? StateDisabled : StateEnabled);
    } else {
        m_windows.Close(GWID_MENU_INGAMEMAINMENU, false);
    }
}

void CGuiMediator::ShowTutorialMenus(bool show)
{
    if (!show) {
        m_windows.SetState(GWID_MENU_CONTROLLMENU, StateEnabled);
        m_windows.Close(GWID_MENU_TUTORIALBUTTONMENU, true);
        m_windows.Close(GWID_MENU_TUTORIALINFOMENU, true);
        return;
    }
    m_windows.SetState(GWID_MENU_CONTROLLMENU, StateDisabled);
    HideInGameMenus();
    m_windows.Open(GWID_MENU_TUTORIALBUTTONMENU, "GWID_MENU_TUTORIALBUTTONMENU");
    m_windows.Open(GWID_MENU_TUTORIALINFOMENU, "GWID_MENU_TUTORIALINFOMENU");
    ShowTutorialChapter(GWID_SIMPLEBUTTON_TUTORIALINTRODUCTION);
}

void CGuiMediator::ShowTutorialChapter(GWID button)
{
    for (const std::string_view name : TutorialChapterButtons()) {
        // Buttons are matched by the hash of their name, since the text keys are built from the
        // name and an id cannot be turned back into one. A button outside the chapter list leaves
        // both texts as they were.
        if (GwidHash(std::string(name).c_str()) == button) {
            m_windows.SetText(GWID_LABELFIELD_TUTORIALMENUINFOTITLE, Text(TutorialChapterKey(name, "TITLE")));
            m_windows.SetText(GWID_LABELFIELD_TUTORIALMENUINFOTEXT, Text(TutorialChapterKey(name, "TEXT")));
            return;
        }
    }
}

} // namespace Korvath::Game::Gui
