// What a prototype reader needs besides its XML reader: the element and name
// it is reading, for error messages, and lookups of the type names it meets.
// Unknown names become -1 and an error; they are never registered here.
#pragma once

#include "game/prototypes/CLoadErrors.h"
#include "game/prototypes/SUnitTypeFlag.h"

#include <string>

namespace Korvath::Prototypes {

class CReadContext {
public:
    CReadContext(CLoadErrors& errors, std::string element, std::string name);

    void Error(const std::string& problem) const;

    int UnitType(const std::string& typeName) const;
    int ArmorType(const std::string& typeName) const;
    int AttackType(const std::string& typeName) const;
    int WeaponType(const std::string& typeName) const;

    // Runs read with the reader's cursor on the first child of that name, when
    // there is one; the cursor is back where it was afterwards.
    template <class TReader, class TRead>
    static bool InChild(TReader& reader, const char* name, TRead&& read)
    {
        reader.PushPosition();
        const bool found = reader.EnterChild(name);
        if (found) {
            read();
        }
        reader.PopPosition();
        return found;
    }

    // Runs read once for each child element of that name, with the reader's
    // cursor on the child; the cursor is back where it was afterwards.
    template <class TReader, class TRead>
    static void ForEachChild(TReader& reader, const char* name, TRead&& read)
    {
        reader.PushPosition();
        if (reader.EnterChild(name)) {
            do {
                read();
            } while (reader.NextSibling(name));
        }
        reader.PopPosition();
    }

    // Reads a rule from the element under the cursor: its attribute as the
    // default, and one override per "unit" child ("type" and the attribute).
    template <class TReader>
    SUnitTypeFlag ReadUnitTypeFlag(TReader& reader, const char* attribute) const
    {
        SUnitTypeFlag flag;
        flag.defaultValue = reader.GetBool(attribute, nullptr);
        ForEachChild(reader, "unit", [&] {
            const int unitType = UnitType(reader.GetString("type", nullptr));
            if (unitType >= 0) {
                flag.overrides[unitType] = reader.GetBool(attribute, nullptr);
            }
        });
        return flag;
    }

private:
    CLoadErrors* m_errors;
    std::string m_element;
    std::string m_name;
};

} // namespace Korvath::Prototypes
