/*
 * Tries the possible places for the folder in turn and takes the first that is not empty. Then it
 * trims the path and creates the folder if it is missing. A failed creation is not reported: the
 * path is returned either way.
 */
#include "engine/os/UserFolder.h"

#include "engine/os/Files.h"

#include <cstdlib>
#include <fstream>
#include <pwd.h>
#include <unistd.h>
#include <vector>

namespace Os {
namespace {

std::string Variable(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

std::string HomeFolder()
{
    std::string home = Variable("HOME");
    if (!home.empty()) {
        return home;
    }
    std::vector<char> buffer(16384);
    passwd entry;
    passwd* found = nullptr;
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found) {
        // pw_dir points into the local buffer, so it is copied into the returned string before the
        // buffer goes.
        return found->pw_dir;
    }
    return "";
}

// Reads XDG_DOCUMENTS_DIR="$HOME/..." from the user-dirs file.
std::string UserDirsEntry(const std::string& home)
{
    std::ifstream file(home + "/.config/user-dirs.dirs");
    const std::string key = "XDG_DOCUMENTS_DIR=";
    std::string line;
    while (std::getline(file, line)) {
        // The key must start the line, so commented or indented entries are passed over.
        if (line.compare(0, key.size(), key) != 0) {
            continue;
        }
        std::string value = line.substr(key.size());
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
            value = value.substr(1, value.size() - 2);
        }
        // With the home folder /home/user, "$HOME/Docs" becomes /home/user/Docs.
        if (value.compare(0, 5, "$HOME") == 0) {
            value = home + value.substr(5);
        }
        return value;
    }
    return "";
}

std::string WithoutTrailingSlash(std::string path)
{
    // Stops at one character, so the root "/" stays itself.
    while (path.size() > 1 && path.back() == '/') {
        path.pop_back();
    }
    return path;
}

void CreateWithParents(const std::string& path)
{
    // The search starts at 1 to skip the root slash: /a/b/c creates /a, then /a/b, and the last
    // call adds the full path. Results are ignored because parents that already exist report
    // false.
    for (size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1)) {
        CreateFolder(path.substr(0, slash));
    }
    CreateFolder(path);
}

} // namespace

std::string DocumentsFolder()
{
    std::string folder = Variable(DocumentsOverrideVariable);
    if (folder.empty()) {
        folder = Variable("XDG_DOCUMENTS_DIR");
    }
    const std::string home = HomeFolder();
    if (folder.empty() && !home.empty()) {
        folder = UserDirsEntry(home);
    }
    if (folder.empty()) {
        folder = home + "/Documents";
    }
    folder = WithoutTrailingSlash(folder);
    if (!IsFolder(folder)) {
        CreateWithParents(folder);
    }
    return folder;
}

} // namespace Os
