#include "engine/os/Files.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <fnmatch.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Os {
namespace {

bool StatPath(const std::string& path, struct stat& info)
{
    return !path.empty() && ::stat(path.c_str(), &info) == 0;
}

std::string Lowered(std::string text)
{
    for (char& c : text) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return text;
}

bool LessIgnoringCase(const std::string& left, const std::string& right)
{
    const std::string a = Lowered(left);
    const std::string b = Lowered(right);
    return a != b ? a < b : left < right;
}

int64_t Nanoseconds(int64_t seconds, int64_t nanoseconds)
{
    return seconds * 1000000000 + nanoseconds;
}

} // namespace

std::string NormalizePath(std::string path)
{
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

bool IsRegularFile(const std::string& path)
{
    struct stat info;
    return StatPath(path, info) && S_ISREG(info.st_mode);
}

bool IsFolder(const std::string& path)
{
    struct stat info;
    return StatPath(path, info) && S_ISDIR(info.st_mode);
}

bool PathExists(const std::string& path)
{
    return !path.empty() && ::access(path.c_str(), F_OK) == 0;
}

bool CreateFolder(const std::string& path)
{
    return !path.empty() && ::mkdir(path.c_str(), 0777) == 0;
}

bool DeleteFile(const std::string& path)
{
    return !path.empty() && ::unlink(path.c_str()) == 0;
}

bool RenameFile(const std::string& source, const std::string& target)
{
    return std::rename(source.c_str(), target.c_str()) == 0;
}

std::vector<SFolderEntry> ListFolder(const std::string& folder, const std::string& pattern)
{
    std::vector<SFolderEntry> entries;
    DIR* directory = ::opendir(folder.empty() ? "." : folder.c_str());
    if (!directory) {
        return entries;
    }
    while (const dirent* entry = ::readdir(directory)) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..") {
            continue;
        }
        if (::fnmatch(pattern.c_str(), name.c_str(), FNM_CASEFOLD | FNM_PERIOD) != 0) {
            continue;
        }
        struct stat info;
        const std::string path = folder.empty() ? name : folder + "/" + name;
        if (!StatPath(path, info)) {
            continue;
        }
        SFolderEntry listed;
        listed.name = name;
        listed.isFolder = S_ISDIR(info.st_mode);
        listed.size = listed.isFolder ? 0 : static_cast<uint64_t>(info.st_size);
        entries.push_back(std::move(listed));
    }
    ::closedir(directory);
    std::sort(entries.begin(), entries.end(),
              [](const SFolderEntry& a, const SFolderEntry& b) { return LessIgnoringCase(a.name, b.name); });
    return entries;
}

std::optional<int64_t> FileCreationTime(const std::string& path)
{
    if (path.empty()) {
        return std::nullopt;
    }
    struct statx extended;
    if (::statx(AT_FDCWD, path.c_str(), 0, STATX_BTIME | STATX_MTIME, &extended) == 0) {
        if (extended.stx_mask & STATX_BTIME) {
            return Nanoseconds(extended.stx_btime.tv_sec, extended.stx_btime.tv_nsec);
        }
        return Nanoseconds(extended.stx_mtime.tv_sec, extended.stx_mtime.tv_nsec);
    }
    struct stat info;
    if (!StatPath(path, info)) {
        return std::nullopt;
    }
    return Nanoseconds(info.st_mtim.tv_sec, info.st_mtim.tv_nsec);
}

} // namespace Os
