// Files and folders as the game sees them: only regular files are files,
// data paths may use '\', and folder listings come sorted the same way on
// every machine.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Os {

// Turns every '\' of a path from a data file into '/'.
std::string NormalizePath(std::string path);

// True only for an existing regular file (a folder is not a file here).
bool IsRegularFile(const std::string& path);
bool IsFolder(const std::string& path);
// True when anything exists at the path.
bool PathExists(const std::string& path);

// Creates one folder (not its parents). True when it was created.
bool CreateFolder(const std::string& path);
// True when the file was removed.
bool DeleteFile(const std::string& path);
// Replaces target by source in one step. True on success.
bool RenameFile(const std::string& source, const std::string& target);

struct SFolderEntry {
    std::string name; // the entry's name without its folder
    bool isFolder = false;
    bool isRegularFile = false;
    uint64_t size = 0;   // bytes; 0 for folders
    int64_t created = 0; // as FileCreationTime gives it
};

// The entries of a folder whose names match the pattern ('*' and '?',
// compared without regard to case), sorted by name without regard to case
// (ties by exact name). "." and ".." are never listed; links are followed,
// and an entry that vanished while listing is left out. One status query per
// listed entry, so large folders list fast. Empty when the folder cannot be
// read.
std::vector<SFolderEntry> ListFolder(const std::string& folder, const std::string& pattern);

// The file's creation time in nanoseconds since 1970: its birth time where the
// file system records one, else its modification time. Empty when the path
// does not exist.
std::optional<int64_t> FileCreationTime(const std::string& path);

} // namespace Os
