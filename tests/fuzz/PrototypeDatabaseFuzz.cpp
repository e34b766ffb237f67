// Feeds arbitrary bytes to the prototype database as each of its seven
// files in turn, the other six being the installation's: a load must refuse
// them with its messages or give a database the game can use.
#include "game/prototypes/CPrototypeDatabase.h"
#include "game/prototypes/CPrototypeUnit.h"
#include "tests/fuzz/CFuzzFolder.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

namespace {

const char* const Files[] = {"units.xml",   "weapons.xml", "cities.xml", "mappings.xml",
                             "bridges.xml", "terrain.xml", "rules.xml"};

Fuzz::CFuzzFolder g_folder;

void Restore(const char* file)
{
    std::filesystem::copy_file(std::string(KV_GAME_DIR) + "/data/prototypes/" + file,
                               g_folder.PathOf(std::string("db/") + file),
                               std::filesystem::copy_options::overwrite_existing);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    std::filesystem::create_directories(g_folder.PathOf("db"));
    for (const char* file : Files) {
        Restore(file);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string folder = g_folder.PathOf("db/");
    for (const char* file : Files) {
        g_folder.Write(std::string("db/") + file, data, size);
        auto& database = Korvath::Prototypes::CPrototypeDatabase::CreateInstance();
        if (database.Load(folder.c_str())) {
            for (unsigned i = 0; i < database.GetUnitPrototypeCount(); ++i) {
                const Korvath::Prototypes::CPrototypeUnit* unit = database.GetUnitPrototype(i);
                static_cast<void>(database.GetDamageModifier(0, 0));
                static_cast<void>(unit->GetWeapons().size());
            }
        } else if (database.GetLoadErrors().empty()) {
            __builtin_trap();
        }
        Restore(file);
    }
    Korvath::Prototypes::CPrototypeDatabase::DestroyInstance();
    return 0;
}
