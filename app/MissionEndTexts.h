// What the mission-end dialog says and the result code it carries back:
// 4 won, 5 lost through the goals, 6 lost by defeat.
#pragma once

#include "engine/core/GwidHash.h"

namespace Korvath::Game::Gui {

struct SMissionEndTexts {
    GWID dialog;         // the last mission's own dialog, else the question
    const char* caption; // text keys
    const char* text;
    int code;
};

SMissionEndTexts MissionEndTextsOf(bool won, bool defeated, bool lastMission);

} // namespace Korvath::Game::Gui
