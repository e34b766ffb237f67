/*
 * Maps type names to dense ids and back. The map gives the id for a name and the vector, indexed
 * by id, gives the name, so both must grow and be cleared together.
 */
#include "game/prototypes/CTypeEnumeration.h"

namespace Korvath::Prototypes {

int CTypeEnumeration::Find(const std::string& name) const
{
    const auto found = m_ids.find(name);
    return found == m_ids.end() ? -1 : found->second;
}

int CTypeEnumeration::Register(const std::string& name)
{
    // Count() is taken before the name is added to m_names, so with two names stored a new one
    // gets id 2, its index there; emplace leaves a known name's id alone.
    const auto [entry, added] = m_ids.emplace(name, Count());
    if (added) {
        m_names.push_back(name);
    }
    return entry->second;
}

const std::string& CTypeEnumeration::GetName(int id) const
{
    // Static because the method returns a reference, which must stay valid after the call.
    static const std::string none;
    return id >= 0 && id < Count() ? m_names[static_cast<size_t>(id)] : none;
}

void CTypeEnumeration::Clear()
{
    m_ids.clear();
    m_names.clear();
}

CTypeEnumeration& UnitTypes()
{
    static CTypeEnumeration table;
    return table;
}

CTypeEnumeration& ArmorTypes()
{
    static CTypeEnumeration table;
    return table;
}

CTypeEnumeration& AttackTypes()
{
    static CTypeEnumeration table;
    return table;
}

CTypeEnumeration& WeaponTypes()
{
    static CTypeEnumeration table;
    return table;
}

namespace {
// Null is caught here because building the std::string that Find takes from a null pointer is
// undefined.
int FindIn(const CTypeEnumeration& table, const char* name)
{
    return name == nullptr ? -1 : table.Find(name);
}
} // namespace

int GetUnitTypeId(const char* name)
{
    return FindIn(UnitTypes(), name);
}
int GetArmorTypeId(const char* name)
{
    return FindIn(ArmorTypes(), name);
}
int GetAttackTypeId(const char* name)
{
    return FindIn(AttackTypes(), name);
}
int GetWeaponTypeId(const char* name)
{
    return FindIn(WeaponTypes(), name);
}

} // namespace Korvath::Prototypes
