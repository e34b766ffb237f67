/*
 * Keeps a set of small prototype files in memory, writes them to a temporary folder on request and
 * loads that folder into a newly created database. Tests change the set first and load afterwards,
 * since nothing reaches the disk before the load. The order of the elements in these defaults
 * fixes the ids that the tests expect.
 */
#include "tests/game/prototypes/CPrototypeFolder.h"

#include "game/prototypes/CPrototypeDatabase.h"

#include <gtest/gtest.h>

namespace Support {

using Korvath::Prototypes::CPrototypeDatabase;

CPrototypeFolder::CPrototypeFolder()
{
    // The files refer to each other: tank_a carries gun_a from weapons.xml, and mappings.xml names
    // the village from cities.xml. A test that replaces one file has to keep the names the others
    // use, or the load fails.
    m_files["units.xml"] = R"(<units>
  <unit name="tank_a" type="tank" texture="a.png">
    <hitpoints value="100"/><armortype value="heavy"/>
    <weapons><weapon name="gun_a" ammunition="5" inaccuracymultiplicator="1"/></weapons>
  </unit>
  <unit name="inf_a" type="infantry"><armortype value="soft"/></unit>
</units>)";
    m_files["weapons.xml"] = R"(<weapons>
  <weapon name="gun_a" type="cannon"><attacktype value="pierce"/><targets can_attack="true"/></weapon>
  <weapon name="mg_a" type="mg"><attacktype value="bullet"/></weapon>
</weapons>)";
    m_files["cities.xml"] = R"(<cities><citytype name="village" visualrange="2"/></cities>)";
    m_files["mappings.xml"] = R"(<mappings><cities><city name="ID_CITY_A" citytype="village"/></cities></mappings>)";
    m_files["bridges.xml"] = R"(<bridges><bridge name="bridge_a"/></bridges>)";
    m_files["terrain.xml"] = R"(<terrains>
  <terrain name="grass"><costs movement="1"/><unitmodifiers size_modifier="1"/><weaponmodifiers/></terrain>
  <terrain name="water"><costs movement="-1"/><unitmodifiers size_modifier="1"/><weaponmodifiers/></terrain>
</terrains>)";
    m_files["rules.xml"] = R"(<rules><roads><road type="road" movement_multiplicator="0.5"/></roads></rules>)";
}

bool CPrototypeFolder::Load() const
{
    const std::string folder = m_folder / "prototypes";
    // The map yields the files alphabetically, which has no bearing on the prototype ids. Files
    // are written but never deleted, so a removal has to come before the first load.
    for (const auto& [file, bytes] : m_files) {
        m_folder.WriteFile("prototypes/" + file, bytes);
    }
    // The joined path is a temporary that lives until the call returns, so its character pointer
    // stays valid throughout the load.
    return CPrototypeDatabase::CreateInstance().Load((folder + "/").c_str());
}

const CPrototypeDatabase& CPrototypeFolder::LoadOrFail() const
{
    const bool loaded = Load();
    const CPrototypeDatabase& database = *CPrototypeDatabase::GetInstance();
    // A failure is recorded but the test goes on, because the fatal ASSERT form cannot be used in
    // a function that returns a value. The emptiness check keeps front() off an empty list.
    EXPECT_TRUE(loaded) << (database.GetLoadErrors().empty() ? "" : database.GetLoadErrors().front());
    return database;
}

} // namespace Support
