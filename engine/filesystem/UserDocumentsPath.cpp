/*
 * Joins the Documents folder, base folder, sub-folder and file name, creating the folders on
 * request.
 */
#include "engine/filesystem/UserDocumentsPath.h"

#include "engine/core/StringUtils.h"
#include "engine/os/UserFolder.h"

namespace FileSystem {

std::string UserDocumentsPath(const std::string& fileName, const std::string& subFolder, const std::string& baseFolder,
                              bool create)
{
    std::string folder = baseFolder + subFolder;
    if (folder.empty() || folder.back() != '/') {
        folder += '/';
    }
    std::string path = Os::DocumentsFolder() + "/" + folder;
    if (create) {
        // The path ends in "/" here, so the last folder is created too.
        CreatePath(path.c_str());
    }
    return path + fileName;
}

} // namespace FileSystem
