// The spoken mission briefings: each mission's description from the German
// texts, read aloud into data/sounds/speech/campaign/mission<n>.wav.
#pragma once

#include "VoiceList.h"

#include <string>
#include <vector>

// Missions are counted from 1 to the first without ID_MISSION_DESCRIPTION<n>
// in the texts file (KEY:text lines, Windows-1252); the texts come out as
// UTF-8. False with a message naming the file when it cannot be read or
// describes no mission.
[[nodiscard]] bool MissionBriefings(const std::string& textsPath, std::vector<SGeneratedVoice>& lines,
                                    std::string& error);
