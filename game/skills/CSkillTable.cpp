/*
 * Parses skill definitions from an XML document into a map by name and serves them through one
 * global instance. Load empties the map, reads the document and passes it to Read, which builds
 * one definition per named "skill" element with ReadDefinition and, for the "active" child,
 * ReadActive. Values missing from the document fall back to defaults, so Find can answer for any
 * name. Unit type names are turned into ids during reading, so the type tables must be filled
 * before.
 */
#include "game/skills/CSkillTable.h"

#include "engine/xml/CXmlDocument.h"
#include "game/prototypes/CLoadErrors.h"
#include "game/prototypes/CPrototypeFile.h"
#include "game/prototypes/CReadContext.h"
#include "game/prototypes/CTypeEnumeration.h"

#include <cstdio>
#include <memory>

namespace Korvath::Game {

namespace {

using Prototypes::CReadContext;

// Owns the table; pointers and references obtained earlier dangle once CreateInstance or
// DestroyInstance has replaced or freed it.
std::unique_ptr<CSkillTable> g_instance;

// Never registers: the type tables are complete once the prototypes are read.
int FindUnitType(const std::string& name)
{
    return Prototypes::UnitTypes().Find(name);
}

void ReadActive(CXmlDocument& xml, SSkillDefinition& definition)
{
    definition.canDisableOwner = xml.GetBool("can_disable_owner");
    definition.canDisableTarget = xml.GetBool("can_disable_target");
    definition.usableByDefault = xml.GetBoolOrDefault("can_be_activated", true);
    CReadContext::InChild(xml, "times", [&] {
        // Inside "times" a missing attribute is 0.
        definition.roundsActive = xml.GetInt("rounds_active");
        definition.roundsNeededToTakeEffect = xml.GetInt("rounds_needed_to_take_effect");
        definition.roundsCooldown = xml.GetInt("rounds_cooldown");
    });
    // Exceptions to usableByDefault. A name without an id is skipped, and emplace keeps the first
    // entry when a unit type is listed twice.
    CReadContext::ForEachChild(xml, "unit", [&] {
        const int unitType = FindUnitType(xml.GetString("type"));
        if (unitType >= 0) {
            definition.usableByUnitType.emplace(unitType, xml.GetBool("can_be_activated"));
        }
    });
}

SSkillDefinition ReadDefinition(CXmlDocument& xml)
{
    SSkillDefinition definition;
    // Tells a definition that was read from the initial one Find returns for unknown names;
    // CSpecialSkillBase sets its text ids only when this is true.
    definition.found = true;
    // A missing or unrecognised activation type ends up as Targeted, the last branch of the chain
    // below.
    const std::string activation = xml.GetStringOrDefault("activation_type", "");
    definition.activationType = activation == "automatic"             ? SSkillDefinition::Automatic
                                : activation == "always_active"       ? SSkillDefinition::AlwaysActive
                                : activation == "no_target_selection" ? SSkillDefinition::NoTargetSelection
                                                                      : SSkillDefinition::Targeted;
    definition.autoSelected = xml.GetBool("auto_selected");
    CReadContext::InChild(xml, "active", [&] { ReadActive(xml, definition); });
    CReadContext::InChild(xml, "parameters", [&] {
        CReadContext::ForEachChild(
            xml, "parameter", [&] { definition.parameters.emplace(xml.GetString("name"), xml.GetFloat("value")); });
    });
    CReadContext::InChild(xml, "effects", [&] {
        definition.startEffect = xml.GetString("start");
        definition.stopEffectsWhenDeactivated = xml.GetBoolOrDefault("stop_if_deactivated", true);
    });
    definition.refillAmount = xml.GetInt("refill.amount");
    // InChild reports whether the child exists, so hasWeapon is true even for a "weapon" element
    // with an empty name.
    definition.hasWeapon = CReadContext::InChild(xml, "weapon", [&] {
        definition.weaponName = xml.GetString("name");
        definition.weaponAmmunition = xml.GetInt("ammunition");
    });
    CReadContext::InChild(xml, "units", [&] {
        CReadContext::ForEachChild(xml, "unit", [&] {
            const int unitType = FindUnitType(xml.GetString("type"));
            if (unitType >= 0) {
                definition.blockedUnitTypes.push_back(unitType);
            }
        });
    });
    return definition;
}

} // namespace

CSkillTable& CSkillTable::CreateInstance()
{
    g_instance = std::make_unique<CSkillTable>();
    return *g_instance;
}

void CSkillTable::DestroyInstance()
{
    g_instance.reset();
}

CSkillTable* CSkillTable::GetInstance()
{
    return g_instance.get();
}

bool CSkillTable::Load(const std::string& path)
{
    // Cleared before reading, so a failed reload leaves no definitions of the previous file
    // behind.
    m_definitions.clear();
    CXmlDocument document;
    Prototypes::CLoadErrors errors;
    if (!Prototypes::CPrototypeFile::ReadDocument(path, document, errors)) {
        // The first collected message is kept; without one the text is built from the path, for
        // example "skills.xml: cannot be read".
        m_loadError = errors.IsEmpty() ? path + ": cannot be read" : errors.GetMessages().front();
        std::fprintf(stderr, "%s\n", m_loadError.c_str());
        return false;
    }
    m_loadError.clear();
    Read(document);
    return true;
}

void CSkillTable::Read(CXmlDocument& document)
{
    document.ResetToRoot();
    CReadContext::ForEachChild(document, "skill", [&] {
        const std::string name = document.GetStringOrDefault("name", "");
        // Adds to what is already in the map, so after a second Read without Load the older
        // definition of a name still wins. The count test also avoids parsing a duplicate that
        // would be thrown away.
        if (!name.empty() && m_definitions.count(name) == 0) {
            m_definitions.emplace(name, ReadDefinition(document));
        }
    });
}

// The reference points into this table: a later Load clears the map and invalidates it, so keep a
// copy for longer use, as CSpecialSkillBase does.
const SSkillDefinition& CSkillTable::Find(const std::string& name) const
{
    const auto found = m_definitions.find(name);
    return found != m_definitions.end() ? found->second : m_unknown;
}

} // namespace Korvath::Game
