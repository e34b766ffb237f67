/*
 * Ties the lookup of type names to error reporting: each lookup method hands its own table and a
 * label to one shared helper, which reports a miss under the element and name the context was
 * built with.
 */
#include "game/prototypes/CReadContext.h"

#include "game/prototypes/CTypeEnumeration.h"

#include <utility>

namespace Korvath::Prototypes {

namespace {
// Ids start at 0, so a negative result can only mean a miss; it is passed on so that callers can
// skip the entry.
int Resolve(const CReadContext& context, const CTypeEnumeration& table, const char* what, const std::string& typeName)
{
    const int id = table.Find(typeName);
    if (id < 0) {
        context.Error(std::string("unknown ") + what + " \"" + typeName + "\"");
    }
    return id;
}
} // namespace

// Keeps a pointer to errors, so the context must not outlive it; the two strings are its own.
CReadContext::CReadContext(CLoadErrors& errors, std::string element, std::string name)
    : m_errors(&errors)
    , m_element(std::move(element))
    , m_name(std::move(name))
{}

void CReadContext::Error(const std::string& problem) const
{
    m_errors->Add(m_element, m_name, problem);
}

int CReadContext::UnitType(const std::string& typeName) const
{
    return Resolve(*this, UnitTypes(), "unit type", typeName);
}

int CReadContext::ArmorType(const std::string& typeName) const
{
    return Resolve(*this, ArmorTypes(), "armour type", typeName);
}

int CReadContext::AttackType(const std::string& typeName) const
{
    return Resolve(*this, AttackTypes(), "attack type", typeName);
}

int CReadContext::WeaponType(const std::string& typeName) const
{
    return Resolve(*this, WeaponTypes(), "weapon type", typeName);
}

} // namespace Korvath::Prototypes
