/*
 * Picks the mission-end dialog, its text keys and the result code from three flags, with
 * lastMission choosing the dialog and the longer text but not the code.
 */
#include "app/MissionEndTexts.h"

#include "app/GuiWidgetNames.h"

namespace Korvath::Game::Gui {

SMissionEndTexts MissionEndTextsOf(bool won, bool defeated, bool lastMission)
{
    const GWID dialog = lastMission ? GWID_DIALOG_MESSAGE_LASTMISSION : GWID_DIALOG_MESSAGE_QUESTION;
    if (won) {
        return {dialog, "ID_GUI_MISSIONWON", lastMission ? "ID_GUI_LASTMISSIONWON_TEXT" : "ID_GUI_MISSIONWON_TEXT", 4};
    }
    // Reached only when the mission was not won, so won outranks defeated.
    if (defeated) {
        return {dialog, "ID_GUI_MISSIONLOST",
                lastMission ? "ID_GUI_LASTMISSIONLOST_DEFEATED_TEXT" : "ID_GUI_MISSIONLOST_DEFEATED_TEXT", 6};
    }
    return {dialog, "ID_GUI_MISSIONLOST",
            lastMission ? "ID_GUI_LASTMISSIONLOST_GOALS_TEXT" : "ID_GUI_MISSIONLOST_GOALS_TEXT", 5};
}

} // namespace Korvath::Game::Gui
