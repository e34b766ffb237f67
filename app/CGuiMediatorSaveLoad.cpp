// The save and load menu: its page of saves, its buttons, and saving,
// overwriting and deleting through the menu's state.
#include "app/CGuiMediator.h"

#include "app/GuiWidgetNames.h"
#include "app/MediatorTexts.h"
#include "app/QuestionCaptions.h"
#include "engine/filesystem/UserDocumentsPath.h"
#include "game/missions/save/CSaveGame.h"
#include "game/world/CGameWorld.h"
#include "game/missions/CMission.h"

#include <ctime>

namespace Korvath::Game::Gui {
namespace {

// Works as a layer over m_saveMenu, which holds the folder, the page, the selection and the save
// names. Page, row, save and delete buttons act on that state, and FillSaveLoadMenu then redraws
// the whole window from it. Loading differs: OnSaveLoadButton just hands the chosen path back to
// its caller. Overwriting or deleting a selected save goes through AskQuestion first, and SaveGame
// and DeleteSaveGame do the work itself.
constexpr int StateEnabled = 0;
constexpr int StateDisabled = 3;

// The names for now: the localised mission name and the local time.
Korvath::App::SSaveNames NamesForNow()
{
    // Without a campaign mission the name stays empty and the time is all that MakeSaveNames has
    // to work with.
    const CMission* mission = CurrentCampaignMission();
    const std::string name =
        mission ? LocalizedText(std::string("ID_MISSION_NAME_") + mission->GetName()) : std::string();
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // localtime_r returns null when the time cannot be converted; local is then reset to zeros, so
    // no half-written fields reach the names.
    if (localtime_r(&now, &local) == nullptr) {
        local = std::tm{};
    }
    return Korvath::App::MakeSaveNames(name, local);
}

} // namespace

void CGuiMediator::ShowSaveLoadMenu(bool show, bool load)
{
    if (!show) {
        m_windows.Close(GWID_MENU_SAVELOADMENU, true);
        return;
    }
    m_windows.Open(GWID_MENU_SAVELOADMENU, "GWID_MENU_SAVELOADMENU");
    // The folder has to be set before Open, and both before the fill, which reads the page from
    // the state they leave. Names are made for saving alone; a load menu gets empty ones.
    m_saveMenu.SetFolder(FileSystem::UserDocumentsPath("", "saves", FileSystem::UserBaseFolder, true));
    m_saveMenu.Open(load, load ? Korvath::App::SSaveNames{} : NamesForNow());
    m_windows.SetVisible(GWID_SIMPLEBUTTON_SAVELOADMENUSAVE, !load);
    m_windows.SetVisible(GWID_SIMPLEBUTTON_SAVELOADMENULOAD, load);
    FillSaveLoadMenu();
}

void CGuiMediator::FillSaveLoadMenu()
{
    const GWID list = GWID_SCROLLBARCONTAINER_SAVELOADMENU;
    const Korvath::App::SSaveLoadPage page = m_saveMenu.Fill();
    for (unsigned r = 0; r < page.rows.size(); ++r) {
        // Row values are one higher than the row, so that 0 can mean no save: row 0 carries 1, and
        // OnSaveLoadButton takes the 1 off again before SelectRow.
        m_windows.SetRowValue(list, r, GWID_COMMONBUTTON_SAVELOADMENU, r + 1);
        m_windows.SetRowText(list, r, GWID_COMMONBUTTON_SAVELOADMENU, page.rows[r].caption);
        m_windows.SetRowState(list, r, GWID_COMMONBUTTON_SAVELOADMENU, page.rows[r].selected ? 1 : 0);
    }
    m_windows.SetListItemCount(list, static_cast<unsigned>(page.rows.size()));
    m_windows.SetState(GWID_SIMPLEBUTTON_SAVELOADMENUPAGEFORWARD, page.forwardEnabled ? StateEnabled : StateDisabled);
    m_windows.SetState(GWID_SIMPLEBUTTON_SAVELOADMENUPAGEBACK, page.backEnabled ? StateEnabled : StateDisabled);
    m_windows.SetText(GWID_LABELFIELD_SAVELOADMENUCURRENTSAVEGAME, page.currentSave);
    m_windows.SetState(GWID_SIMPLEBUTTON_SAVELOADMENULOAD, page.loadEnabled ? StateEnabled : StateDisabled);
    m_windows.SetState(GWID_SIMPLEBUTTON_SAVELOADMENUDELETE, page.deleteEnabled ? StateEnabled : StateDisabled);
}

std::string CGuiMediator::OnSaveLoadButton(GWID button, int index, const float camera[3])
{
    // This branch returns without a refill; the others end in FillSaveLoadMenu and an empty
    // string.
    if (button == GWID_SIMPLEBUTTON_SAVELOADMENULOAD) {
        return m_saveMenu.LoadPath();
    }
    if (button == GWID_SIMPLEBUTTON_SAVELOADMENUSAVE) {
        // The camera is copied into a member because the save may run later, after the question,
        // when this pointer is no longer at hand. A null camera is stored as zeros.
        for (int i = 0; i < 3; ++i) {
            m_saveCamera[i] = camera ? camera[i] : 0.0f;
        }
        m_saveMenu.SetSaveNames(NamesForNow());
        if (!m_saveMenu.CheckedSelection().empty()) {
            AskQuestion(GWID_DIALOG_MESSAGE_QUESTION, GWID_SIMPLEBUTTON_SAVELOADMENUSAVE);
        } else {
            SaveGame();
        }
    } else if (button == GWID_SIMPLEBUTTON_SAVELOADMENUDELETE) {
        if (!m_saveMenu.CheckedSelection().empty()) {
            AskQuestion(GWID_DIALOG_MESSAGE_QUESTION, GWID_SIMPLEBUTTON_SAVELOADMENUDELETE);
        }
    } else if (button == GWID_COMMONBUTTON_SAVELOADMENU) {
        // The low 16 bits of index pick the list row: 0x10002 reads row 2.
        const uintptr_t value =
            m_windows.GetRowValue(GWID_SCROLLBARCONTAINER_SAVELOADMENU, static_cast<unsigned>(index) & 0xFFFFu,
                                  GWID_COMMONBUTTON_SAVELOADMENU);
        if (value != 0) {
            m_saveMenu.SelectRow(static_cast<int>(value) - 1);
        }
    } else if (button == GWID_SIMPLEBUTTON_SAVELOADMENUPAGEFORWARD) {
        m_saveMenu.PageForward();
    } else if (button == GWID_SIMPLEBUTTON_SAVELOADMENUPAGEBACK) {
        m_saveMenu.PageBack();
    } else {
        m_saveMenu.ClearSelection();
    }
    FillSaveLoadMenu();
    return {};
}

void CGuiMediator::SaveGame()
{
    CGameWorld* world = CGameWorld::GetInstance();
    // The menu supplies the path and this callback writes the file; a missing world is reported as
    // a failed save and so leads to the warning.
    const bool saved = m_saveMenu.SaveGame([world, this](const std::string& path) {
        return world != nullptr && CSaveGame::Save(*world, path.c_str(), m_saveCamera);
    });
    FillSaveLoadMenu();
    if (!saved) {
        ShowWarning(LocalizedText("ID_GUI_SAVE_FAILED"));
    }
}

void CGuiMediator::DeleteSaveGame()
{
    // The result is not used: the refill shows the page as it stands after the attempt, whether it
    // worked or not.
    static_cast<void>(m_saveMenu.DeleteSaveGame());
    FillSaveLoadMenu();
}

void CGuiMediator::ShowWarning(const std::string& text)
{
    m_windows.ShowMessageDialog(GWID_DIALOG_MESSAGE_WARNING, text, 0);
    m_windows.SetText(GWID_LABELFIELD_MESSAGEDIALOG_CAPTION_TEXT, LocalizedText(WarningCaptionKey));
    m_askingDialog = GWID_DIALOG_MESSAGE_WARNING;
}

} // namespace Korvath::Game::Gui
