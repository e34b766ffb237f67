/*
 * Fills the mapping tables from four sections under the root, one after the other, each by its own
 * helper. The attack and sound sections turn type names into numbers, while cities and buying
 * places are checked against the database, so city types and units must be loaded before Read
 * runs. An entry that does not resolve is skipped and the loop goes on, which lets one load
 * collect several errors.
 */
#include "game/prototypes/CMappingsReader.h"

#include "engine/xml/CXmlNavigator.h"
#include "game/prototypes/CPrototypeCity.h"
#include "game/prototypes/CPrototypeDatabase.h"
#include "game/prototypes/CPrototypeUnit.h"
#include "game/prototypes/CReadContext.h"
#include "game/prototypes/SMappingTables.h"

namespace Korvath::Prototypes {

void CMappingsReader::Read(CXmlNavigator& xml, const CPrototypeDatabase& database, SMappingTables& tables,
                           CLoadErrors& errors)
{
    ReadAttackArmor(xml, tables, errors);
    ReadCities(xml, database, tables, errors);
    ReadBuying(xml, database, tables, errors);
    ReadSounds(xml, tables, errors);
}

void CMappingsReader::ReadAttackArmor(CXmlNavigator& xml, SMappingTables& tables, CLoadErrors& errors)
{
    CReadContext::InChild(xml, "attack_armor", [&] {
        CReadContext::ForEachChild(xml, "attack", [&] {
            const std::string attackName = xml.GetString("type");
            const CReadContext context(errors, "attack", attackName);
            const int attackType = context.AttackType(attackName);
            // Runs even when the attack type is unknown, so that the armor names below it are
            // looked up too.
            CReadContext::ForEachChild(xml, "armor", [&] {
                const int armorType = context.ArmorType(xml.GetString("type"));
                if (attackType < 0 || armorType < 0) {
                    return;
                }
                // The first listing of a pair wins.
                const SMappingTables::TypePair pair{attackType, armorType};
                // A repeated pair leaves here before its inaccuracy is read, so both modifiers of
                // a pair come from the same element.
                if (!tables.damageModifiers.emplace(pair, xml.GetFloat("modifier")).second) {
                    return;
                }
                bool hasInaccuracy = false;
                const float inaccuracy = xml.GetFloat("inaccuracy", &hasInaccuracy);
                // Without the attribute no entry is made, and GetInaccuracyModifier then answers
                // 1.0.
                if (hasInaccuracy) {
                    tables.inaccuracyModifiers.emplace(pair, inaccuracy);
                }
            });
        });
    });
}

void CMappingsReader::ReadCities(CXmlNavigator& xml, const CPrototypeDatabase& database, SMappingTables& tables,
                                 CLoadErrors& errors)
{
    // Slot 0 stands for "no city" and has no type, so users of a mapping must expect a null type
    // there. The first city that resolves gets index 1.
    tables.cities.push_back({"no city", nullptr});
    tables.initialOwners.push_back(-1);
    tables.cityIndexByName.emplace("no city", 0);
    CReadContext::InChild(xml, "cities", [&] {
        CReadContext::ForEachChild(xml, "city", [&] {
            const std::string name = xml.GetString("name");
            const std::string typeName = xml.GetString("citytype");
            const CPrototypeCity* type = database.GetPrototypeAs<CPrototypeCity>(typeName.c_str());
            if (type == nullptr) {
                errors.Add("city", name, database.DescribeMissing(typeName, "city type"));
                return;
            }
            bool hasOwner = false;
            const int owner = xml.GetInt("initial_owner", &hasOwner);
            // Must come before the push_back, while the size still equals the new index. A skipped
            // city leaves no gap. A repeated name keeps its first index here, though the later
            // city still gets a slot of its own.
            tables.cityIndexByName.emplace(name, static_cast<int>(tables.cities.size()));
            tables.cities.push_back({name, type});
            // cities and initialOwners are parallel: each push to one needs a push to the other,
            // or later owners shift to the wrong city.
            tables.initialOwners.push_back(hasOwner ? owner : -1);
        });
    });
}

void CMappingsReader::ReadBuying(CXmlNavigator& xml, const CPrototypeDatabase& database, SMappingTables& tables,
                                 CLoadErrors& errors)
{
    CReadContext::InChild(xml, "buying", [&] {
        CReadContext::ForEachChild(xml, "entry", [&] {
            const std::string name = xml.GetString("name");
            const CReadContext context(errors, "entry", name);
            if (database.GetPrototypeAs<CPrototypeUnit>(name.c_str()) == nullptr) {
                context.Error(database.DescribeMissing(name, "unit"));
                return;
            }
            // The first entry for a unit name stays; emplace ignores a later one.
            tables.buyingPlaces.emplace(name, context.ReadUnitTypeFlag(xml, "can_buy_type"));
        });
    });
}

void CMappingsReader::ReadSounds(CXmlNavigator& xml, SMappingTables& tables, CLoadErrors& errors)
{
    CReadContext::InChild(xml, "sounds", [&] {
        CReadContext::ForEachChild(xml, "unit", [&] {
            const std::string typeName = xml.GetString("type");
            const int unitType = CReadContext(errors, "sounds unit", typeName).UnitType(typeName);
            if (unitType < 0) {
                return;
            }
            // Several elements for one unit type add to the same list, in file order.
            std::vector<std::string>& sounds = tables.driveSounds[unitType];
            CReadContext::ForEachChild(xml, "drive_sound", [&] { sounds.push_back(xml.GetString("file")); });
        });
    });
}

} // namespace Korvath::Prototypes
