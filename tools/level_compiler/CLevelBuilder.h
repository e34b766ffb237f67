// Checks a level source against the prototype files and builds the level
// file from it: name tables in order of first use, one record per tile.
#pragma once

#include "game/world/level/SLevelFile.h"
#include "tools/level_compiler/SLevelSource.h"

#include <map>
#include <string>
#include <vector>

namespace Korvath::Prototypes {
class CPrototypeDatabase;
class CPrototypeUnit;
} // namespace Korvath::Prototypes

namespace LevelCompiler {

class CLevelBuilder {
public:
    CLevelBuilder(const SLevelSource& source, const Korvath::Prototypes::CPrototypeDatabase& database);

    // The level in the source's version. False when anything breaks a rule
    // the game relies on; the errors name the source line. Warnings point
    // at what loads but is likely a mistake.
    [[nodiscard]] bool Build(Korvath::Game::SLevelFile& level, std::vector<std::string>& errors,
                             std::vector<std::string>& warnings);

    // The level as an older layout holds it (a version from 1, or the older
    // layout): what that cannot store is dropped, with a warning each.
    static Korvath::Game::SLevelFile ForVersion(Korvath::Game::SLevelFile level, int version,
                                                const Korvath::Prototypes::CPrototypeDatabase& database,
                                                std::vector<std::string>& warnings);

    // What the game's own reader and resolver say of the level; false with
    // their message.
    [[nodiscard]] static bool CheckWithTheGamesReader(const Korvath::Game::SLevelFile& level,
                                                      const Korvath::Prototypes::CPrototypeDatabase& database,
                                                      std::string& error);

private:
    // The source line of the last statement of that keyword; 0 when none.
    int Line(const char* keyword) const;
    void Error(int line, const std::string& message);
    void Warn(int line, const std::string& message);
    bool Inside(const STilePosition& tile, int line);
    Korvath::Game::SLevelTileRecord& Record(const STilePosition& tile);
    int PrototypeId(const std::string& name);
    static int TableIndex(std::vector<std::string>& table, const std::string& name);

    void CheckGeometry();
    void BuildTerrain();
    void BuildAreas(const std::vector<SSourceArea>& areas, bool roads);
    void BuildBridges();
    void BuildUnits();
    void BuildUnit(const SSourceUnit& unit);
    bool BuildCargo(const SSourceUnit& unit, const Korvath::Prototypes::CPrototypeUnit& carrier,
                    Korvath::Game::SLevelTileRecord& record);
    bool CanStand(const Korvath::Prototypes::CPrototypeUnit& unit, const Korvath::Game::SLevelTileRecord& record) const;

    const SLevelSource& m_source;
    const Korvath::Prototypes::CPrototypeDatabase& m_database;
    Korvath::Game::SLevelFile m_level;
    std::map<std::string, int> m_ids; // prototype name -> id of the table
    std::vector<std::string>* m_errors = nullptr;
    std::vector<std::string>* m_warnings = nullptr;
};

} // namespace LevelCompiler
