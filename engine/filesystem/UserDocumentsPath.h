// Paths in the program's folder below the user's Documents folder, which
// holds the settings file, the saves and the temporary deciphered copies.
#pragma once

#include <string>

namespace FileSystem {

// The program's folder below Documents.
inline constexpr const char* UserBaseFolder = "Quillstone/Dravmoor DEMO/";

// Documents + "/" + baseFolder + subFolder + "/" + fileName (the "/" after
// the sub-folder only when it is missing). With create, every missing folder
// along the path is made; failures show when the file is opened.
std::string UserDocumentsPath(const std::string& fileName, const std::string& subFolder, const std::string& baseFolder,
                              bool create);

} // namespace FileSystem
