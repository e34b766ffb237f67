// Reads mappings.xml, whose missing attributes read as "" (so a missing flag
// is true) unlike every other prototype file.
#pragma once

class CXmlNavigator;

namespace Korvath::Prototypes {

class CLoadErrors;
class CPrototypeDatabase;
struct SMappingTables;

class CMappingsReader {
public:
    // The navigator stands on the root. City types and unit prototypes are
    // looked up in the database; unknown names are reported and left out.
    static void Read(CXmlNavigator& xml, const CPrototypeDatabase& database, SMappingTables& tables,
                     CLoadErrors& errors);

private:
    static void ReadAttackArmor(CXmlNavigator& xml, SMappingTables& tables, CLoadErrors& errors);
    static void ReadCities(CXmlNavigator& xml, const CPrototypeDatabase& database, SMappingTables& tables,
                           CLoadErrors& errors);
    static void ReadBuying(CXmlNavigator& xml, const CPrototypeDatabase& database, SMappingTables& tables,
                           CLoadErrors& errors);
    static void ReadSounds(CXmlNavigator& xml, SMappingTables& tables, CLoadErrors& errors);
};

} // namespace Korvath::Prototypes
