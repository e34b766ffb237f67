// The saves folder: listing its saves, the autosave's name and the autosave
// with its rotation (three autosaves kept).
#pragma once

#include <cstdint>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

namespace Korvath::App {

struct SSaveFile {
    std::string name; // without the folder
    std::string path;
    int64_t created = 0; // ns since 1970
};

// Regular files of the folder matching the pattern (case-insensitive).
// Folders and hidden names (leading '.', such as staging files) are skipped.
// Oldest first, ties by name.
std::vector<SSaveFile> ListSaves(const std::string& folder, const std::string& pattern);

// Deletes the staging files a crashed save left behind (".*.sav.writing");
// returns how many went.
int RemoveStaleStagingFiles(const std::string& folder);

// "autosave-DD-MM-YYYY-hh-mm-ss.sav" for the local time given.
std::string MakeAutosaveName(const std::tm& now);

// Saves through save into a new autosave and, only when that succeeded,
// deletes the oldest others so that the new one and the two newest before it
// remain. The path just written is never deleted, even when the clock gave
// an existing name. Returns the save's result.
bool WriteAutosave(const std::string& folder, const std::tm& now,
                   const std::function<bool(const std::string& path)>& save);

} // namespace Korvath::App
