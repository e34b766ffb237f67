/*
 * Writes the set's seven texts to a temporary folder and loads them from there, so tests go
 * through the database's own file loading. The folder object has to live until that load returns.
 */
#include "tests/support/game/SPrototypeFiles.h"

#include "game/prototypes/CPrototypeDatabase.h"
#include "tests/support/CTempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace Support {

void SPrototypeFiles::Load() const
{
    const CTempFolder folder;
    const std::pair<const char*, const char*> files[] = {
        {"units.xml", units},     {"weapons.xml", weapons}, {"cities.xml", cities}, {"mappings.xml", mappings},
        {"terrain.xml", terrain}, {"bridges.xml", bridges}, {"rules.xml", rules},
    };
    for (const auto& [name, bytes] : files) {
        folder.WriteFile(std::string("prototypes/") + name, bytes);
    }
    auto& database = Korvath::Prototypes::CPrototypeDatabase::CreateInstance();
    const bool loaded = database.Load((folder / "prototypes/").c_str());
    // A failed assertion only leaves this function; the calling test runs on unless it checks for
    // fatal failures itself.
    ASSERT_TRUE(loaded) << (database.GetLoadErrors().empty() ? "" : database.GetLoadErrors().front());
}

} // namespace Support
