// The saves folder: listing, staging-file clean-up and the autosave rotation.
#include "app/saves/SaveFolder.h"

#include "engine/os/Files.h"

#include <algorithm>
#include <cstdio>

namespace Korvath::App {

namespace {

// Has to match the names MakeAutosaveName builds, or the rotation would not find them.
constexpr const char* AutosavePattern = "autosave*.sav";
constexpr const char* StagingSuffix = ".sav.writing";
// The new autosave and the two newest before it.
constexpr size_t KeptOthers = 2;

// An empty folder gives the bare name, not a path from the root.
std::string Join(const std::string& folder, const std::string& name)
{
    if (folder.empty() || folder.back() == '/') {
        return folder + name;
    }
    return folder + "/" + name;
}

// The size test comes first because the subtraction would wrap for a text shorter than the suffix.
bool EndsWith(const std::string& text, const std::string& suffix)
{
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

} // namespace

std::vector<SSaveFile> ListSaves(const std::string& folder, const std::string& pattern)
{
    std::vector<SSaveFile> saves;
    for (const Os::SFolderEntry& entry : Os::ListFolder(folder, pattern)) {
        if (!entry.isRegularFile || entry.name.empty() || entry.name.front() == '.') {
            continue;
        }
        saves.push_back({entry.name, Join(folder, entry.name), entry.created});
    }
    // WriteAutosave deletes from the front and so relies on the oldest being first; the name
    // settles equal times, whatever order the folder was listed in.
    std::sort(saves.begin(), saves.end(), [](const SSaveFile& a, const SSaveFile& b) {
        return a.created != b.created ? a.created < b.created : a.name < b.name;
    });
    return saves;
}

int RemoveStaleStagingFiles(const std::string& folder)
{
    int removed = 0;
    for (const Os::SFolderEntry& entry : Os::ListFolder(folder, ".*")) {
        // The suffix has 12 characters, so a name needs at least 14, as ".a.sav.writing" has.
        const std::string& name = entry.name;
        // Only the save's own staging names: "." + something + ".sav.writing".
        if (!entry.isRegularFile || name.size() <= 1 + std::char_traits<char>::length(StagingSuffix) ||
            !EndsWith(name, StagingSuffix)) {
            continue;
        }
        if (Os::DeleteFile(Join(folder, name))) {
            ++removed;
        }
    }
    return removed;
}

std::string MakeAutosaveName(const std::tm& now)
{
    // The name takes 32 characters with a four-digit year. It is exact to the second only, so two
    // autosaves within one second share a name.
    char name[64];
    std::snprintf(name, sizeof name, "%s-%02u-%02u-%u-%02u-%02u-%02u.sav", "autosave",
                  static_cast<unsigned>(now.tm_mday), static_cast<unsigned>(now.tm_mon + 1),
                  static_cast<unsigned>(now.tm_year + 1900), static_cast<unsigned>(now.tm_hour),
                  static_cast<unsigned>(now.tm_min), static_cast<unsigned>(now.tm_sec));
    return name;
}

bool WriteAutosave(const std::string& folder, const std::tm& now,
                   const std::function<bool(const std::string& path)>& save)
{
    static_cast<void>(RemoveStaleStagingFiles(folder));
    // Listed before saving, so the new file is in the list only if its name already existed.
    std::vector<SSaveFile> others = ListSaves(folder, AutosavePattern);
    const std::string path = Join(folder, MakeAutosaveName(now));
    if (!save(path)) {
        return false;
    }
    // Takes out a file that this save has just overwritten, so that it is neither counted nor
    // deleted as an old one.
    std::erase_if(others, [&path](const SSaveFile& file) { return file.path == path; });
    // Keeps the unsigned subtraction below from wrapping. With four others, A to D from oldest to
    // newest, 4 - 2 = 2 go: A and B are deleted, C and D stay beside the new one.
    if (others.size() > KeptOthers) {
        for (size_t i = 0; i < others.size() - KeptOthers; ++i) {
            static_cast<void>(Os::DeleteFile(others[i].path));
        }
    }
    return true;
}

} // namespace Korvath::App
