/*
 * Gives each prototype its name, localisation keys and id. The ids come from one counter shared by
 * all kinds, so the order of SetIdentity calls fixes them.
 */
#include "game/prototypes/CPrototype.h"

namespace Korvath::Prototypes {

namespace {
// Only touched while the prototype files are read, on the main thread.
int g_nextId = 0;
} // namespace

std::wstring CPrototype::MakeTextId(const char* prefix, const std::string& name)
{
    std::wstring key;
    for (const char* p = prefix; *p != '\0'; ++p) {
        // Through unsigned char, byte 0xE9 becomes 0x00E9; a signed char would be sign-extended.
        key += static_cast<wchar_t>(static_cast<unsigned char>(*p));
    }
    for (const char c : name) {
        key += static_cast<wchar_t>(static_cast<unsigned char>(c));
    }
    return key;
}

void CPrototype::ResetIdCounter()
{
    g_nextId = 0;
}

void CPrototype::SetIdentity(const std::string& name, const char* keyPrefix)
{
    m_name = name;
    const std::string prefix = keyPrefix;
    m_nameTextId = MakeTextId((prefix + "NAME_").c_str(), name);
    m_descriptionTextId = MakeTextId((prefix + "DESCRIPTION_").c_str(), name);
    // Call SetIdentity once per prototype: a second call would use up another id.
    m_id = g_nextId++;
}

} // namespace Korvath::Prototypes
