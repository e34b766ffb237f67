/*
 * Turns a KEY:text file into a list of voice lines, one per mission. The whole file is first read
 * into a map, then missions are looked up by counting from 1, so the order of the lines in the
 * file does not matter. Nothing is spoken here: each entry only carries its output path, its text
 * and the narrator's voice.
 */
#include "BriefingList.h"

#include "engine/os/TextEncoding.h"

#include <fstream>
#include <map>

namespace {

constexpr const char* DescriptionKey = "ID_MISSION_DESCRIPTION";

// A calm narrator, a little lower and slower than the units' voices.
SSpeechVoice Narrator()
{
    SSpeechVoice voice;
    voice.pitch = 42;
    voice.wordsPerMinute = 160;
    return voice;
}

} // namespace

bool MissionBriefings(const std::string& textsPath, std::vector<SGeneratedVoice>& lines, std::string& error)
{
    std::ifstream file(textsPath, std::ios::binary);
    if (!file) {
        error = textsPath + ": cannot be read";
        return false;
    }
    std::map<std::string, std::string> descriptions;
    for (std::string line; std::getline(file, line);) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        const size_t colon = line.find(':');
        // The key must start the line. Only the first colon splits it, so the text may contain
        // more, and a repeated key keeps its last text.
        if (colon != std::string::npos && line.rfind(DescriptionKey, 0) == 0) {
            descriptions[line.substr(0, colon)] = line.substr(colon + 1);
        }
    }
    for (int mission = 1;; ++mission) {
        const std::string number = std::to_string(mission);
        const auto description = descriptions.find(DescriptionKey + number);
        // An empty text ends the count like a missing key: with texts for 1, 2 and 4, only 1 and 2
        // are listed.
        if (description == descriptions.end() || description->second.empty()) {
            break;
        }
        lines.push_back({"data/sounds/speech/campaign/mission" + number + ".wav",
                         Os::Utf8FromWindows1252(description->second), Narrator()});
    }
    if (lines.empty()) {
        error = textsPath + ": no " + DescriptionKey + "1, so no mission to brief";
        return false;
    }
    return true;
}
