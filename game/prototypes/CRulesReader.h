// Reads rules.xml: roads, damage parameters, damage-text styles and the
// container listing limit.
#pragma once

class CXmlDocument;
struct CColor;

namespace Korvath::Prototypes {

class CLoadErrors;
struct SRuleTables;

class CRulesReader {
public:
    // The document's cursor is on the root. Unknown unit types are reported
    // and left out.
    static void Read(CXmlDocument& xml, SRuleTables& tables, CLoadErrors& errors);

private:
    static void ReadRoads(CXmlDocument& xml, SRuleTables& tables, CLoadErrors& errors);
    static void ReadDamage(CXmlDocument& xml, SRuleTables& tables);
    static void ReadHitStyle(CXmlDocument& xml, SRuleTables& tables);
    static void ReadColor(CXmlDocument& xml, const char* side, CColor& color);
};

} // namespace Korvath::Prototypes
