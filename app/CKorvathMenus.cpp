// The in-game menus' buttons and reports: the save and load menu, the buy
// menu with its purchase, the mission menu, the game-end menu, and the
// answers to the mission-end dialog with the campaign's advance.
#include "app/CKorvath.h"

#include "app/CGuiMediator.h"
#include "app/CSettings.h"
#include "app/GuiWidgetNames.h"
#include "app/tutorial/CTutorial.h"
#include "engine/rendering/math/CVector3.h"
#include "game/prototypes/CPrototypeDatabase.h"
#include "game/prototypes/CPrototypeUnit.h"
#include "game/units/CUnitCommander.h"
#include "game/units/CUnitMember.h"
#include "game/world/CGameWorld.h"
#include "game/world/CPlayer.h"
#include "game/world/IWorldCampaign.h"
#include "game/world/level/CLevel.h"

#include <array>
#include <cstdio>

using namespace Korvath::Game;
using namespace Korvath::Game::Gui;

namespace {

// The mission button opens the mission menu for numbers below this and the tutorial's step dialog
// from 1000 on.
constexpr int FirstTutorialMission = 1000;
// The one result treated as a victory; HandleMissionEndAnswer handles every other value as a
// mission not won.
constexpr int MissionWon = 4;
constexpr const char* MainTheme = "data/music/Dravmoor-Main-Theme.ogg";
// A factor on the player's own music volume, not a volume itself: a setting of 0.8 fades to 0.08.
constexpr float MusicUnderGameEnd = 0.1f;

struct SBuyClassButton {
    GWID button;
    const char* buyClass;
};

// Built on the first call and shared afterwards. The class strings are what SelectBuyClass
// receives and do not follow the button names, as "aerial" for the aircraft button shows.
const std::array<SBuyClassButton, 5>& BuyClassButtons()
{
    static const std::array<SBuyClassButton, 5> buttons{{{GWID_SIMPLEBUTTON_BUYMENUTANKS, "tank"},
                                                         {GWID_SIMPLEBUTTON_BUYMENUARTILLERY, "artillery"},
                                                         {GWID_SIMPLEBUTTON_BUYMENUAIRCRAFTS, "aerial"},
                                                         {GWID_SIMPLEBUTTON_BUYMENUINFANTRY, "infantry"},
                                                         {GWID_SIMPLEBUTTON_BUYMENUSPECIAL, "special"}}};
    return buttons;
}

// These steps leave the save and load menu open and their result is ignored. Loading is kept apart
// because its button returns a path and closes the menu.
bool IsSaveLoadStep(uint32_t button)
{
    return button == GWID_SIMPLEBUTTON_SAVELOADMENUSAVE || button == GWID_SIMPLEBUTTON_SAVELOADMENUDELETE ||
           button == GWID_SIMPLEBUTTON_SAVELOADMENUPAGEFORWARD || button == GWID_SIMPLEBUTTON_SAVELOADMENUPAGEBACK;
}

// False without a world or campaign. It reads the running world, so it has to be asked before
// LeaveGame destroys it.
bool IsLastCampaignMission()
{
    const CGameWorld* world = CGameWorld::GetInstance();
    return world && world->GetCampaign() && world->GetCampaign()->IsLastMission();
}

// Only the first member is looked at, so a container further back in the stack is not found. A
// null stack, an empty one or a null first member gives null.
CContainer* ContainerOfFirstMember(const CUnitCommander* stack)
{
    if (stack == nullptr || stack->GetMembers().empty() || stack->GetMembers().front() == nullptr) {
        return nullptr;
    }
    return stack->GetMembers().front()->GetContainer();
}

} // namespace

// Handles reports whose word names the element and whose value is a row index. False means the
// report was not one of these.
bool CKorvath::HandleMenuReport(const Application::SWindowMessage& message)
{
    constexpr Os::UINT scrollMessage = 2314;
    CGuiMediator* gui = GetGuiMediator();
    if (gui == nullptr) {
        return false;
    }
    const auto element = static_cast<GWID>(message.word);
    const int index = static_cast<int>(message.value);
    // Tested before the elements, so a scroll report from any other bar is turned down here and
    // never taken for a click on a row.
    if (message.message == scrollMessage) {
        if (element != GWID_SCROLLBAR_FIGHTLOG) {
            return false;
        }
        gui->UpdateFightLog(0, false);
    } else if (element == GWID_COMMONBUTTON_BUYUNIT) {
        gui->OnBuyUnit(index);
    } else if (element == GWID_COMMONBUTTON_CONTAINERMENU) {
        gui->OnContainerRowClicked(index);
        if (CGameWorld* world = CGameWorld::GetInstance(); world && world->GetLevel()) {
            world->GetLevel()->RefreshSelection();
        }
    } else if (element == GWID_COMMONBUTTON_SAVELOADMENU) {
        const float camera[3] = {m_worldCamera.position.x, m_worldCamera.position.y, m_worldCamera.position.z};
        // The returned path matters only to the load button in HandleGameMenuButton, so it is
        // dropped here.
        static_cast<void>(gui->OnSaveLoadButton(element, index, camera));
    } else {
        return false;
    }
    return true;
}

// Unlike HandleInGameButton, it returns false for a button it does not know, so the caller can try
// another handler. The mediator must exist.
bool CKorvath::HandleGameMenuButton(uint32_t button)
{
    CGuiMediator& gui = *GetGuiMediator();
    const float camera[3] = {m_worldCamera.position.x, m_worldCamera.position.y, m_worldCamera.position.z};
    if (button == GWID_SIMPLEBUTTON_MAINMENUELOADGAME) {
        gui.ShowMainMenu(false);
        gui.ShowSaveLoadMenu(true, true);
    } else if (button == GWID_SIMPLEBUTTON_INGAMEMAINMENULOADGAME ||
               button == GWID_SIMPLEBUTTON_INGAMEMAINMENUSAVEGAME) {
        gui.ShowInGameMainMenu(false);
        // The second argument selects loading or saving: true for the load button, false for the
        // save button.
        gui.ShowSaveLoadMenu(true, button == GWID_SIMPLEBUTTON_INGAMEMAINMENULOADGAME);
    } else if (button == GWID_SIMPLEBUTTON_SAVELOADMENUBACK) {
        gui.ShowSaveLoadMenu(false, false);
        // Opening the menu from the main menu does not change the state, so the state still tells
        // which menu to go back to.
        if (m_state == StateMainMenu) {
            gui.ShowMainMenu(true);
        } else {
            gui.ShowInGameMainMenu(true);
        }
    } else if (IsSaveLoadStep(button)) {
        static_cast<void>(gui.OnSaveLoadButton(button, 0, camera));
    } else if (button == GWID_SIMPLEBUTTON_SAVELOADMENULOAD) {
        const std::string path = gui.OnSaveLoadButton(button, 0, camera);
        // An empty path means there is nothing to load, and the menu stays open. Otherwise
        // StartLoadGame leaves the running game itself before it builds the new one.
        if (!path.empty()) {
            gui.ShowSaveLoadMenu(false, false);
            StartLoadGame(path);
        }
    } else if (button == GWID_SIMPLEBUTTON_BUYMENUBUYUNITS) {
        BuyOrderedUnits();
    } else if (button == GWID_SIMPLEBUTTON_CONTROLLERMENUMISSION) {
        SetState(StateGameMenu);
        if (m_missionId < FirstTutorialMission) {
            gui.ShowMissionMenu(true);
        } else if (Korvath::Game::Tutorial::CTutorial* tutorial = Korvath::Game::Tutorial::GetTutorial()) {
            tutorial->ReopenStepDialog(true);
        }
    } else if (button == GWID_SIMPLEBUTTON_MISSIONMENUCLOSE) {
        SetState(StateGame);
        gui.ShowMissionMenu(false);
        gui.ReturnToGame();
    } else if (button == GWID_SIMPLEBUTTON_GAMEENDMENUCLOSE) {
        gui.ShowGameEndMenu(false, false);
        gui.ShowMainMenu(true);
        ReplaceMusic(MainTheme);
        // Brings the music back to full volume after HandleMissionEndAnswer lowered it under this
        // menu.
        FadeMusic(m_settings->musicVolume);
    } else {
        for (const SBuyClassButton& entry : BuyClassButtons()) {
            if (entry.button == button) {
                gui.SelectBuyClass(entry.buyClass);
                return true;
            }
        }
        return false;
    }
    return true;
}

// Creates the ordered units at the position of the stack the buy menu belongs to, charges for
// those that found room, and reopens the menus so that they show the new contents.
void CKorvath::BuyOrderedUnits()
{
    CGuiMediator& gui = *GetGuiMediator();
    CGameWorld* world = CGameWorld::GetInstance();
    CUnitCommander* place = gui.GetBuyPlace();
    const Korvath::Prototypes::CPrototypeDatabase* database = Korvath::Prototypes::CPrototypeDatabase::GetInstance();
    if (world == nullptr || place == nullptr || database == nullptr || world->GetLevel() == nullptr) {
        return;
    }
    CPlayer* buyer = world->GetCurrentPlayer();
    int paid = 0;
    for (const SBuyRow& row : gui.GetBuyList().GetRows()) {
        const auto* unit = database->GetPrototypeAs<Korvath::Prototypes::CPrototypeUnit>(row.name.c_str());
        // A name the database does not know gives a null unit, and the whole row is skipped
        // without being charged.
        for (int i = 0; unit && i < row.count; ++i) {
            // Owned by the game world like every game object.
            auto* member = new CUnitMember(unit, buyer);
            CUnitCommander* stack = member->GetStack();
            stack->SetPosition(place->GetPosition());
            if (!stack->PlaceOnMap(world->GetLevel(), false)) {
                // No room after all: the unit is not bought.
                stack->Remove();
                continue;
            }
            // Counted per placed unit: three ordered at 200 with room for only two cost 400.
            paid += row.price;
        }
    }
    // Credits are taken once, after all rows, so the sum holds only units that are really on the
    // map.
    if (CPlayer* owner = place->GetOwner()) {
        owner->SetCredits(owner->GetCredits() - paid);
    }
    CContainer* container = ContainerOfFirstMember(place);
    gui.CloseBuyMenu(false);
    gui.ShowBuyMenu(container, false);
    gui.CloseContainerMenu();
    gui.ShowContainerMenu(container);
}

// Decides where to go after a mission from three things: whether it was won, whether it was the
// last, and whether the player pressed OK.
void CKorvath::HandleMissionEndAnswer(int result, uint32_t button)
{
    CGuiMediator& gui = *GetGuiMediator();
    // Must be read before LeaveGame, which destroys the world and its campaign; afterwards the
    // answer would be false every time.
    const bool last = IsLastCampaignMission();
    const bool confirmed = button == GWID_SIMPLEBUTTON_MESSAGEQUESTION_OK;
    // Advances before the campaign menu is shown below, so the menu gets the new progress. It is
    // skipped when all missions are open and after the last one.
    if (result == MissionWon && !m_allMissions && !last) {
        AdvanceCampaign();
    }
    SetState(StateMainMenu);
    ReplaceMusic(MainTheme);
    LeaveGame();
    if (result == MissionWon) {
        if (!last && confirmed) {
            gui.ShowCampaignMenu(true, m_allMissions, m_settings->campaignProgress);
        } else {
            gui.ShowMainMenu(true);
        }
    } else if (last) {
        // When the last mission was not won, this menu comes whichever button was pressed, with
        // the music turned down until it is closed.
        gui.ShowGameEndMenu(true, false);
        FadeMusic(MusicUnderGameEnd * m_settings->musicVolume);
    } else if (confirmed) {
        StartCampaignMission();
    } else {
        gui.ShowMainMenu(true);
    }
}

// Only the mission the player has reached moves the campaign on: with progress at 5, winning
// mission 5 makes it 6, and replaying mission 3 changes nothing.
void CKorvath::AdvanceCampaign()
{
    if (m_missionId != m_settings->campaignProgress) {
        return;
    }
    ++m_settings->campaignProgress;
    // If saving fails, the higher progress still holds in memory for this session; only the log
    // tells of it.
    if (!m_settings->Save()) {
        std::fprintf(stderr, "The campaign's progress could not be saved\n");
    }
}
