// Names of save files: the file name made from the mission name and the local
// time of saving, the readable name shown for a new save, and the readable
// name shown for a listed file.
#pragma once

#include <cstddef>
#include <ctime>
#include <string>

namespace Korvath::App {

// Longer mission names are cut, so a file name stays within 63 characters.
constexpr std::size_t MaxSaveMissionNameBytes = 39;

struct SSaveNames {
    std::string file;    // "Name-DD-MM-YYYY-hh-mm-ss.sav"
    std::string display; // "Name - DD.MM.YYYY hh:mm:ss"
};

// The mission name (bytes as they are, Windows-1252) cut to the limit.
std::string CutSaveMissionName(const std::string& missionName);
SSaveNames MakeSaveNames(const std::string& missionName, const std::tm& when);
// The listed file's name with its dashes made readable by position: the
// first " - ", the second and third ".", the fourth " ", the fifth and sixth
// ":"; later dashes are dropped. A mission name with a dash shifts them.
std::string DisplayNameOfSaveFile(const std::string& fileName);

} // namespace Korvath::App
