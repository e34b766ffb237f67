/*
 * Wraps the POSIX file calls so that failures come back as false, an empty list or no value. The
 * path queries share StatPath, which follows links, so a link counts as what it points to.
 * ListFolder and FileCreationTime both take their times from CreationTime, which keeps the two
 * comparable.
 */
#include "engine/os/Files.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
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

// Compares in place: a listing of a thousand names sorts without building
// lowered copies.
bool LessIgnoringCase(const std::string& left, const std::string& right)
{
    // tolower is undefined for negative values other than EOF, so bytes from 0x80 up go through
    // unsigned char first.
    const auto lower = [](char c) { return std::tolower(static_cast<unsigned char>(c)); };
    const std::size_t common = std::min(left.size(), right.size());
    for (std::size_t i = 0; i < common; ++i) {
        const int a = lower(left[i]);
        const int b = lower(right[i]);
        if (a != b) {
            return a < b;
        }
    }
    // With an equal common part the shorter name comes first: "ab" before "abc". Names that differ
    // only in case fall back to the exact bytes, so "Save" precedes "save" and the order does not
    // depend on how readdir returned them.
    return left.size() != right.size() ? left.size() < right.size() : left < right;
}

int64_t Nanoseconds(int64_t seconds, int64_t nanoseconds)
{
    // 2 seconds and 5 nanoseconds give 2000000005.
    return seconds * 1000000000 + nanoseconds;
}

constexpr unsigned ListedFields = STATX_TYPE | STATX_SIZE | STATX_BTIME | STATX_MTIME;

int64_t CreationTime(const struct statx& info)
{
    // The kernel sets this bit only when the file system supplied a birth time; without it
    // stx_btime means nothing.
    if (info.stx_mask & STATX_BTIME) {
        return Nanoseconds(info.stx_btime.tv_sec, info.stx_btime.tv_nsec);
    }
    return Nanoseconds(info.stx_mtime.tv_sec, info.stx_mtime.tv_nsec);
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
    // Also false when the folder already exists, so false alone does not mean that the path is
    // unusable.
    return !path.empty() && ::mkdir(path.c_str(), 0777) == 0;
}

bool DeleteFile(const std::string& path)
{
    return !path.empty() && ::unlink(path.c_str()) == 0;
}

bool RenameFile(const std::string& source, const std::string& target)
{
    // Fails when source and target lie on different file systems, as rename does not copy.
    return std::rename(source.c_str(), target.c_str()) == 0;
}

std::vector<SFolderEntry> ListFolder(const std::string& folder, const std::string& pattern)
{
    std::vector<SFolderEntry> entries;
    DIR* directory = ::opendir(folder.empty() ? "." : folder.c_str());
    if (!directory) {
        return entries;
    }
    const int folderFd = ::dirfd(directory);
    while (const dirent* entry = ::readdir(directory)) {
        const char* name = entry->d_name;
        if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) {
            continue;
        }
        // FNM_PERIOD makes a leading dot match only a literal dot: "*" leaves out ".config", while
        // ".*" finds it.
        if (::fnmatch(pattern.c_str(), name, FNM_CASEFOLD | FNM_PERIOD) != 0) {
            continue;
        }
        struct statx info;
        // The name is resolved against the open folder, so no path has to be joined. Flags of 0
        // follow links, and a link without a target fails here and is skipped.
        if (::statx(folderFd, name, 0, ListedFields, &info) != 0) {
            continue;
        }
        SFolderEntry listed;
        listed.name = name;
        listed.isFolder = S_ISDIR(info.stx_mode);
        listed.isRegularFile = S_ISREG(info.stx_mode);
        listed.size = listed.isFolder ? 0 : static_cast<uint64_t>(info.stx_size);
        listed.created = CreationTime(info);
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
    struct statx info;
    if (::statx(AT_FDCWD, path.c_str(), 0, ListedFields, &info) == 0) {
        return CreationTime(info);
    }
    // Where statx itself fails, plain stat can still give the modification time, the same
    // substitute that CreationTime uses.
    struct stat fallback;
    if (!StatPath(path, fallback)) {
        return std::nullopt;
    }
    return Nanoseconds(fallback.st_mtim.tv_sec, fallback.st_mtim.tv_nsec);
}

} // namespace Os
