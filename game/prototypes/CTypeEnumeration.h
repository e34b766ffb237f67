// Small int ids for the unit, armour, attack and weapon type names of the
// prototype files, numbered 0, 1, 2, ... in order of first appearance.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

namespace Korvath::Prototypes {

class CTypeEnumeration {
public:
    // The id of a known name, else -1 (the table never grows here).
    int Find(const std::string& name) const;
    // The id of the name, giving it the next id when it is new. Only the
    // unit and weapon readers register, while the database loads.
    int Register(const std::string& name);
    // The name of an id, or empty when the id is unknown.
    const std::string& GetName(int id) const;
    int Count() const { return static_cast<int>(m_names.size()); }
    void Clear();

private:
    std::unordered_map<std::string, int> m_ids;
    std::vector<std::string> m_names;
};

// The four process-wide tables. Filled while the database loads and only read
// afterwards (from several threads); reset when the database is created anew.
CTypeEnumeration& UnitTypes();
CTypeEnumeration& ArmorTypes();
CTypeEnumeration& AttackTypes();
CTypeEnumeration& WeaponTypes();

// -1 for a name the prototype files do not define.
int GetUnitTypeId(const char* name);
int GetArmorTypeId(const char* name);
int GetAttackTypeId(const char* name);
int GetWeaponTypeId(const char* name);

} // namespace Korvath::Prototypes
