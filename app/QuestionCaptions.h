// The header line of the message boxes: a question's caption names what the
// asking button is about to do, a warning's says it is one.
#pragma once

#include "engine/core/GwidHash.h"

namespace Korvath::Game::Gui {

inline constexpr const char* WarningCaptionKey = "ID_GUI_MESSAGEWARNING_CAPTION";

// The caption's text key for the question the button asks; null for a
// button that asks nothing known.
const char* QuestionCaptionKeyOf(GWID asking);

} // namespace Korvath::Game::Gui
