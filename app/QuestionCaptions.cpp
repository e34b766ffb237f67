/*
 * Maps the id of the button that raised a question to the text key of its caption, by a linear
 * search through a small table.
 */
#include "app/QuestionCaptions.h"

#include "app/GuiWidgetNames.h"

namespace Korvath::Game::Gui {

const char* QuestionCaptionKeyOf(GWID asking)
{
    // Built at each call, so the ids are read then and not during static initialisation.
    const struct {
        GWID asking;
        const char* key;
    } captions[] = {
        {GWID_SIMPLEBUTTON_INGAMEMAINMENUQUITGAME, "ID_GUI_MESSAGEQUESTION_BACKTOMAINMENU_CAPTION"},
        {GWID_SIMPLEBUTTON_MAINMENUEQUIT, "ID_GUI_MESSAGEQUESTION_QUITGAME_CAPTION"},
        {GWID_SIMPLEBUTTON_OPTIONSMENUOK, "ID_GUI_MESSAGEQUESTION_CHANGERESOLUTION_CAPTION"},
        {GWID_SIMPLEBUTTON_SAVELOADMENUSAVE, "ID_GUI_MESSAGEQUESTION_OVERWRITEFILE_CAPTION"},
        {GWID_SIMPLEBUTTON_SAVELOADMENUDELETE, "ID_GUI_MESSAGEQUESTION_DELETEFILE_CAPTION"},
    };
    for (const auto& caption : captions) {
        if (caption.asking == asking) {
            return caption.key;
        }
    }
    return nullptr;
}

} // namespace Korvath::Game::Gui
