// A fresh folder that is the working directory (the installation folder) of
// one test and holds its Documents folder; both are restored afterwards.
#pragma once

#include "tests/support/CTempFolder.h"

#include <filesystem>
#include <optional>
#include <string>

namespace Support {

class CSandboxFolder : public CTempFolder {
public:
    CSandboxFolder();
    ~CSandboxFolder();

    // Where the Documents folder override points.
    std::string DocumentsPath() const { return *this / "Documents"; }

private:
    std::filesystem::path m_previousWorkingFolder;
    std::optional<std::string> m_previousDocuments;
};

} // namespace Support
