// A folder of the seven prototype files for one test: small files that load
// cleanly, any of which a test may replace before loading them.
#pragma once

#include "tests/support/CTempFolder.h"

#include <map>
#include <string>

namespace Korvath::Prototypes {
class CPrototypeDatabase;
}

namespace Support {

class CPrototypeFolder {
public:
    CPrototypeFolder();

    // Replaces one file ("units.xml", ...) by these bytes.
    void Set(const std::string& file, const std::string& bytes) { m_files[file] = bytes; }
    // Leaves the file out.
    void Remove(const std::string& file) { m_files.erase(file); }

    // Writes the files, makes a fresh database and loads the folder.
    bool Load() const;
    // Load() that must succeed; the database afterwards.
    const Korvath::Prototypes::CPrototypeDatabase& LoadOrFail() const;

private:
    CTempFolder m_folder;
    std::map<std::string, std::string> m_files;
};

} // namespace Support
