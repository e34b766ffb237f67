/*
 * Compiles a parsed level source into the game's level file structure, collecting messages instead
 * of stopping at the first fault. Build fixes the order: geometry and terrain first, then roads,
 * cities, bridges and units, since the later steps look up terrain and earlier placements in the
 * tile records. Names become numbers through PrototypeId and TableIndex while m_level grows. When
 * no error was added, ForVersion reduces the result to what the requested version can hold, and
 * that result is written, parsed and resolved with the game's own code as a last check.
 */
#include "tools/level_compiler/CLevelBuilder.h"

#include "game/prototypes/CPrototypeBridge.h"
#include "game/prototypes/CPrototypeDatabase.h"
#include "game/prototypes/CPrototypeTerrain.h"
#include "game/prototypes/CPrototypeUnit.h"
#include "game/world/CGridTile.h"
#include "game/world/level/CLevelFileReader.h"
#include "game/world/level/CLevelFileResolver.h"
#include "game/world/level/CLevelFileWriter.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace LevelCompiler {

using Korvath::Game::CGridTile;
using Korvath::Game::CLevelFileReader;
using Korvath::Game::CLevelFileResolver;
using Korvath::Game::CLevelFileWriter;
using Korvath::Game::SLevelContent;
using Korvath::Game::SLevelFile;
using Korvath::Game::SLevelTileRecord;
using Korvath::Prototypes::CPrototypeBridge;
using Korvath::Prototypes::CPrototypeDatabase;
using Korvath::Prototypes::CPrototypeTerrain;
using Korvath::Prototypes::CPrototypeUnit;

namespace {

constexpr int MaxFrame = 5;

std::string At(const STilePosition& tile)
{
    return "(" + std::to_string(tile.first) + ", " + std::to_string(tile.second) + ")";
}

} // namespace

CLevelBuilder::CLevelBuilder(const SLevelSource& source, const CPrototypeDatabase& database)
    : m_source(source)
    , m_database(database)
{}

bool CLevelBuilder::Build(SLevelFile& level, std::vector<std::string>& errors, std::vector<std::string>& warnings)
{
    m_errors = &errors;
    m_warnings = &warnings;
    // The list may already hold messages from the caller, so success is judged by whether it has
    // grown since here.
    const size_t before = errors.size();
    m_level = SLevelFile{};
    m_level.version = m_source.version;
    m_level.picture = m_source.picture;
    // Entry 0 stands for none, so a tile with road or city 0 has neither, and the first real name
    // gets index 1.
    m_level.cities = {"no city"};
    m_level.roads = {"no road"};
    if (m_source.version < SLevelFile::FirstVersion || m_source.version > SLevelFile::LatestVersion) {
        Error(Line("version"), "version " + std::to_string(m_source.version) + " is not 1 to 6");
    }
    CheckGeometry();
    BuildTerrain();
    // The later passes index the tiles and read the prototype behind a tile's terrain, so they run
    // just when size, map and legend came through without an error.
    if (errors.size() == before) {
        BuildAreas(m_source.roads, true);
        BuildAreas(m_source.cities, false);
        BuildBridges();
        BuildUnits();
    }
    if (errors.size() == before) {
        // The caller's level is assigned here and not before, so earlier faults leave it as it
        // was. If the check below fails, it already holds the new content.
        level = ForVersion(m_level, m_source.version, m_database, warnings);
        std::string error;
        if (!CheckWithTheGamesReader(level, m_database, error)) {
            Error(0, "the game would refuse the level: " + error);
        }
    }
    return errors.size() == before;
}

int CLevelBuilder::Line(const char* keyword) const
{
    const auto found = m_source.lines.find(keyword);
    // Keywords absent from the source have no line, and their messages show 0.
    return found != m_source.lines.end() ? found->second : 0;
}

void CLevelBuilder::Error(int line, const std::string& message)
{
    m_errors->push_back(m_source.path + ":" + std::to_string(line) + ": " + message);
}

void CLevelBuilder::Warn(int line, const std::string& message)
{
    m_warnings->push_back(m_source.path + ":" + std::to_string(line) + ": warning: " + message);
}

bool CLevelBuilder::Inside(const STilePosition& tile, int line)
{
    if (tile.first < 0 || tile.second < 0 || tile.first >= m_level.columns || tile.second >= m_level.rows) {
        Error(line, "tile " + At(tile) + " is outside the " + std::to_string(m_level.columns) + " x " +
                        std::to_string(m_level.rows) + " map");
        return false;
    }
    return true;
}

SLevelTileRecord& CLevelBuilder::Record(const STilePosition& tile)
{
    // Tiles lie row by row: with 10 columns, (3, 2) is entry 2 * 10 + 3 = 23. There is no range
    // check here, so area, bridge and unit positions go through Inside first.
    return m_level.tiles[static_cast<size_t>(tile.second) * static_cast<size_t>(m_level.columns) +
                         static_cast<size_t>(tile.first)];
}

int CLevelBuilder::PrototypeId(const std::string& name)
{
    // Ids count up from 0 in order of first use, and a new name is appended to prototypes in the
    // same step. That keeps an id equal to its index there, which the terrain lookups in
    // BuildBridges and CanStand rely on.
    const auto [entry, added] = m_ids.emplace(name, static_cast<int>(m_ids.size()));
    if (added) {
        m_level.prototypes.push_back({entry->second, name});
    }
    return entry->second;
}

int CLevelBuilder::TableIndex(std::vector<std::string>& table, const std::string& name)
{
    const auto found = std::find(table.begin(), table.end(), name);
    if (found != table.end()) {
        return static_cast<int>(found - table.begin());
    }
    table.push_back(name);
    return static_cast<int>(table.size()) - 1;
}

// Whole pixels and an even width keep every tile centre an exact float, so
// a unit placed at a centre finds its own tile.
void CLevelBuilder::CheckGeometry()
{
    const float W = m_source.tileWidth;
    const float D = m_source.sideHeight;
    const float E = m_source.capHeight;
    // The comparisons are negated so that NaN fails them too. The sum turns infinite or NaN if one
    // of its parts is, which is how yOffset gets checked.
    if (!(W > 0.0f) || !(D >= 0.0f) || !(E >= 0.0f) || !(D + E > 0.0f) ||
        !std::isfinite(W + D + E + m_source.yOffset)) {
        Error(Line("geometry"), "geometry W D E Y0 must be finite, W > 0, D and E not negative");
        return;
    }
    if (std::fmod(W, 2.0f) != 0.0f || std::floor(D) != D || std::floor(E) != E ||
        std::floor(m_source.yOffset) != m_source.yOffset) {
        Warn(Line("geometry"), "geometry: use whole pixels and an even tile width");
    }
    m_level.tileWidth = W;
    m_level.sideHeight = D;
    m_level.capHeight = E;
    m_level.yOffset = m_source.yOffset;
}

void CLevelBuilder::BuildTerrain()
{
    m_level.columns = m_source.columns;
    m_level.rows = m_source.rows;
    if (m_level.columns < 1 || m_level.rows < 1) {
        Error(Line("size"), "size: the map needs at least one column and one row");
        return;
    }
    for (const auto& [character, name] : m_source.legend) {
        if (m_database.GetPrototypeAs<CPrototypeTerrain>(name.c_str()) == nullptr) {
            Error(Line("legend"),
                  "legend '" + std::string(1, character) + "': " + m_database.DescribeMissing(name, "terrain"));
        }
    }
    m_level.tiles.resize(static_cast<size_t>(m_level.columns) * static_cast<size_t>(m_level.rows));
    for (size_t row = 0; row < m_source.map.size(); ++row) {
        const std::string& line = m_source.map[row];
        const int lineNumber = m_source.mapLine + static_cast<int>(row);
        // Equal length keeps column within the row that Record addresses. A row of the wrong
        // length is skipped and the loop goes on, so one run can report several faults.
        if (line.size() != static_cast<size_t>(m_level.columns)) {
            Error(lineNumber, "the map row has " + std::to_string(line.size()) + " characters, not " +
                                  std::to_string(m_level.columns));
            continue;
        }
        for (size_t column = 0; column < line.size(); ++column) {
            const auto terrain = m_source.legend.find(line[column]);
            // The tile keeps its default terrain here, which is never looked up because the error
            // makes Build skip the later passes.
            if (terrain == m_source.legend.end()) {
                Error(lineNumber, "the map character '" + std::string(1, line[column]) + "' has no legend");
                continue;
            }
            Record({static_cast<int>(column), static_cast<int>(row)}).terrain = PrototypeId(terrain->second);
        }
    }
}

void CLevelBuilder::BuildAreas(const std::vector<SSourceArea>& areas, bool roads)
{
    for (const SSourceArea& area : areas) {
        // Both lookups signal a known name with a value above 0. The index stored in the tile
        // comes from the level's own table instead.
        const bool known =
            roads ? m_database.GetRoadId(area.name.c_str()) > 0 : m_database.GetCityIndex(area.name.c_str()) > 0;
        if (!known) {
            Error(area.line,
                  "\"" + area.name + "\" is no " + (roads ? "road type of rules.xml" : "city of mappings.xml"));
            continue;
        }
        const int index = TableIndex(roads ? m_level.roads : m_level.cities, area.name);
        for (const STilePosition& tile : area.tiles) {
            if (!Inside(tile, area.line)) {
                continue;
            }
            int& field = roads ? Record(tile).road : Record(tile).city;
            // 0 is the free state. A tile listed twice, even within one area, is reported; the new
            // index is still written, but the error keeps the level from being delivered.
            if (field != 0) {
                Error(area.line, "tile " + At(tile) + " already has a " + (roads ? "road" : "city"));
            }
            field = index;
        }
    }
}

void CLevelBuilder::BuildBridges()
{
    for (const SSourceBridge& bridge : m_source.bridges) {
        if (m_database.GetPrototypeAs<CPrototypeBridge>(bridge.name.c_str()) == nullptr) {
            Error(bridge.line, m_database.DescribeMissing(bridge.name, "bridge"));
            continue;
        }
        if (!Inside(bridge.tile, bridge.line)) {
            continue;
        }
        SLevelTileRecord& record = Record(bridge.tile);
        // Bridges use -1 for none because their table has no placeholder entry, so index 0 is
        // already a real bridge.
        if (record.bridge != -1) {
            Error(bridge.line, "tile " + At(bridge.tile) + " already has a bridge");
        }
        if (bridge.frame < 0 || bridge.frame > MaxFrame) {
            Error(bridge.line, "bridge frame " + std::to_string(bridge.frame) + " is not 0 to 5");
        }
        record.bridge = TableIndex(m_level.bridges, bridge.name);
        record.bridgeFrame = bridge.frame;
        // BuildTerrain has checked the legend names against the database, so this lookup finds a
        // terrain. A movement cost below 0 counts as impassable.
        const auto* terrain = m_database.GetPrototypeAs<CPrototypeTerrain>(
            m_level.prototypes[static_cast<size_t>(record.terrain)].name.c_str());
        if (terrain->GetCosts(-1).movement >= 0.0f) {
            Warn(bridge.line, "the bridge at " + At(bridge.tile) + " stands on passable terrain");
        }
    }
}

void CLevelBuilder::BuildUnits()
{
    for (const SSourceUnit& unit : m_source.units) {
        BuildUnit(unit);
    }
    // This looks at the source units, so a stack refused above can still satisfy it. Cargo is not
    // examined: a mobile unit inside a carrier with range 0 does not count.
    const bool movable = std::any_of(m_source.units.begin(), m_source.units.end(), [&](const SSourceUnit& unit) {
        const auto* prototype = m_database.GetPrototypeAs<CPrototypeUnit>(unit.prototype.c_str());
        return unit.owner == 0 && prototype != nullptr && prototype->GetRange() > 0.0f;
    });
    if (!movable) {
        Error(0, "the human player (owner 0) has no stack that can move: the first turn end would lose");
    }
}

void CLevelBuilder::BuildUnit(const SSourceUnit& unit)
{
    const CPrototypeUnit* prototype = m_database.GetPrototypeAs<CPrototypeUnit>(unit.prototype.c_str());
    if (prototype == nullptr) {
        Error(unit.line, m_database.DescribeMissing(unit.prototype, "unit"));
        return;
    }
    if (!Inside(unit.tile, unit.line)) {
        return;
    }
    SLevelTileRecord& record = Record(unit.tile);
    if (record.unit != -1) {
        Error(unit.line, "tile " + At(unit.tile) + " already has a unit");
        return;
    }
    const int limit = std::min(prototype->GetMaxStackSize(), SLevelContent::MaxStackSize);
    const auto* hold = prototype->GetContainerRules();
    // The chain reports the first fault it meets. BuildCargo stands last because it adds ids to
    // the record, and the unit's own fields are set after it succeeds, so a refused unit leaves
    // the tile's unit at -1.
    if (unit.owner != 0 && unit.owner != 1) {
        Error(unit.line, "owner " + std::to_string(unit.owner) + " is not 0 (human) or 1 (opponent)");
    } else if (unit.facing < 0 || unit.facing > MaxFrame) {
        Error(unit.line, "facing " + std::to_string(unit.facing) + " is not 0 to 5");
    } else if (unit.stackSize < 1 || unit.stackSize > limit) {
        Error(unit.line, "stack " + std::to_string(unit.stackSize) + " is not 1 to " + std::to_string(limit));
    } else if (unit.stackSize > 1 && hold != nullptr && hold->canEnter.Get(prototype->GetUnitType())) {
        Error(unit.line, "\"" + unit.prototype + "\" carries its own kind: more members would board it, use stack=1");
    } else if (!CanStand(*prototype, record)) {
        Error(unit.line, "\"" + unit.prototype + "\" cannot stand on tile " + At(unit.tile));
    } else if (BuildCargo(unit, *prototype, record)) {
        record.unit = PrototypeId(unit.prototype);
        record.owner = unit.owner;
        record.facing = unit.facing;
        record.stackSize = unit.stackSize;
    }
    // Being apart from the chain, this warning also appears for a stack the chain refused.
    if (prototype->HasDestructionCondition(CPrototypeUnit::ConditionOutOfFuel) && prototype->GetFuel() < 0) {
        Warn(unit.line,
             "\"" + unit.prototype + "\" is destroyed when out of fuel but uses none: it goes at the first turn end");
    }
}

bool CLevelBuilder::BuildCargo(const SSourceUnit& unit, const CPrototypeUnit& carrier, SLevelTileRecord& record)
{
    if (unit.cargo.empty()) {
        return true;
    }
    const auto* hold = carrier.GetContainerRules();
    if (hold == nullptr) {
        Error(unit.line, "\"" + carrier.GetName() + "\" has no cargo hold");
        return false;
    }
    // Members are gathered in a temporary list first, so an unsuitable one or an overfull hold
    // leaves record.cargo untouched.
    std::vector<const CPrototypeUnit*> cargo;
    for (const std::string& name : unit.cargo) {
        const CPrototypeUnit* member = m_database.GetPrototypeAs<CPrototypeUnit>(name.c_str());
        if (member == nullptr) {
            Error(unit.line, m_database.DescribeMissing(name, "unit"));
            return false;
        }
        if (!hold->canEnter.Get(member->GetUnitType())) {
            Error(unit.line, "\"" + name + "\" cannot enter \"" + carrier.GetName() + "\"");
            return false;
        }
        cargo.push_back(member);
    }
    // Capacity is compared in stacks as the game's resolver counts them, not in members: four
    // members forming two stacks need a capacity of 2.
    const int stacks = CLevelFileResolver::CountCargoStacks(cargo);
    if (stacks > hold->capacity) {
        Error(unit.line, "the cargo fills " + std::to_string(stacks) + " stacks, \"" + carrier.GetName() + "\" takes " +
                             std::to_string(hold->capacity));
        return false;
    }
    for (const std::string& name : unit.cargo) {
        record.cargo.push_back(PrototypeId(name));
    }
    return true;
}

// As the game's move cost has it: city, terrain, a standing bridge, road.
bool CLevelBuilder::CanStand(const CPrototypeUnit& unit, const SLevelTileRecord& record) const
{
    // A scratch tile lets the game's own cost rule answer; a negative cost means the unit cannot
    // be there.
    CGridTile tile(0, 0);
    tile.SetTerrain(m_database.GetPrototypeAs<CPrototypeTerrain>(
        m_level.prototypes[static_cast<size_t>(record.terrain)].name.c_str()));
    // The record's road is an index into the level's table, while the tile takes the database's
    // road id, so the name links the two.
    const int roadId = m_database.GetRoadId(m_level.roads[static_cast<size_t>(record.road)].c_str());
    tile.SetRoadId(roadId);
    tile.SetCityIndex(record.city);
    float cost = tile.GetMoveCost(&unit);
    // The bridge is consulted when the tile itself refuses the unit, and its cost then gets the
    // road factor too. Build places bridges before units so that they are seen here.
    if (cost < 0.0f && record.bridge != -1) {
        const auto* bridge =
            m_database.GetPrototypeAs<CPrototypeBridge>(m_level.bridges[static_cast<size_t>(record.bridge)].c_str());
        cost = m_database.ApplyRoadFactor(bridge->GetMovementCost(unit.GetUnitType()), unit.GetUnitType(), roadId);
    }
    return cost >= 0.0f;
}

bool CLevelBuilder::CheckWithTheGamesReader(const SLevelFile& level, const CPrototypeDatabase& database,
                                            std::string& error)
{
    SLevelFile parsed;
    SLevelContent content;
    // Resolve works on the reparsed copy and runs just when parsing succeeded, so error comes from
    // the first step that failed.
    return CLevelFileReader::Parse(CLevelFileWriter::Write(level), parsed, error) &&
           CLevelFileResolver::Resolve(parsed, database, content, error);
}

SLevelFile CLevelBuilder::ForVersion(SLevelFile level, int version, const CPrototypeDatabase& database,
                                     std::vector<std::string>& warnings)
{
    // A set gives one warning per kind of loss however many tiles are affected, in alphabetical
    // order.
    std::set<std::string> dropped;
    const int firstRoad = 1;
    for (SLevelTileRecord& tile : level.tiles) {
        if (version < 5 && !tile.cargo.empty()) {
            dropped.insert("cargo");
            tile.cargo.clear();
        }
        if (version < 4 && tile.stackSize != 1) {
            dropped.insert("stack sizes");
            tile.stackSize = 1;
        }
        // Frame and facing return to 0 along with the bridge; just a bridge that was present is
        // listed as dropped.
        if (version < 3) {
            if (tile.bridge != -1) {
                dropped.insert("bridges");
            }
            tile.bridge = -1;
            tile.bridgeFrame = 0;
            tile.facing = 0;
        }
        if (version < 2 && tile.road != 0) {
            // The older layout keeps the database's road id in the tile itself. Other versions
            // below 2 can say just road or no road, so the first road type stays as 1 and the
            // others go. The road table must still be filled for this lookup.
            const int roadId = database.GetRoadId(level.roads[static_cast<size_t>(tile.road)].c_str());
            if (version == SLevelFile::OlderLayout) {
                tile.road = roadId;
            } else if (roadId != firstRoad) {
                dropped.insert("roads other than the first of rules.xml");
                tile.road = 0;
            } else {
                tile.road = 1;
            }
        }
        if (version == SLevelFile::OlderLayout && tile.city != 0) {
            dropped.insert("cities");
            tile.city = 0;
        }
    }
    // The name tables are emptied after the loop because the tiles above still needed theirs to
    // find the road names.
    if (version < 3) {
        level.bridges.clear();
    }
    if (version < 2) {
        level.roads.clear();
    }
    if (version == SLevelFile::OlderLayout) {
        level.cities.clear();
    }
    level.version = version;
    for (const std::string& what : dropped) {
        warnings.push_back((version == SLevelFile::OlderLayout ? std::string("warning: the older layout")
                                                               : "warning: version " + std::to_string(version)) +
                           " drops the " + what);
    }
    return level;
}

} // namespace LevelCompiler
