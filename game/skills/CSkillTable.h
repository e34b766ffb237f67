// The skill definitions of skills.xml by name. Read once on the main thread
// at start-up, after the prototype database (unit type names are resolved
// then), and only read afterwards, also by the game-building worker.
#pragma once

#include "game/skills/SSkillDefinition.h"

#include <string>
#include <unordered_map>

class CXmlDocument;

namespace Korvath::Game {

class CSkillTable {
public:
    static constexpr const char* DefaultPath = "data/prototypes/skills.xml";

    // Replaces any instance.
    static CSkillTable& CreateInstance();
    static void DestroyInstance();
    // Null before CreateInstance.
    static CSkillTable* GetInstance();

    // Through the file-system manager. False, with GetLoadError() naming the
    // file and the fault, when the file cannot be read or is not XML; the
    // table is then empty, so every skill keeps its initial values.
    [[nodiscard]] bool Load(const std::string& path = DefaultPath);
    // Empty after a good load.
    const std::string& GetLoadError() const { return m_loadError; }
    // Every "skill" element below the document's root; the first of a name
    // counts. Unknown unit type names match no unit.
    void Read(CXmlDocument& document);

    // The definition of that name, else the initial values.
    const SSkillDefinition& Find(const std::string& name) const;
    bool Contains(const std::string& name) const { return m_definitions.count(name) != 0; }

private:
    std::unordered_map<std::string, SSkillDefinition> m_definitions;
    const SSkillDefinition m_unknown{};
    std::string m_loadError;
};

} // namespace Korvath::Game
