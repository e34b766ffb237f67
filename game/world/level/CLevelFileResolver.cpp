/*
 * Turns the ids and table indices of a parsed level into prototype pointers and game ids, tile by
 * tile. Resolve makes one CResolver per call; its constructor indexes the prototype table by id,
 * and Run copies the geometry, finds the blocked terrain and then resolves terrain, road, bridge,
 * city and unit with its cargo for each tile. The first failure stops the run: Fail stores the
 * message, and the false it returns passes up through the callers. The content is then only partly
 * filled and must not be used.
 */
#include "game/world/level/CLevelFileResolver.h"

#include "game/prototypes/CPrototypeBridge.h"
#include "game/prototypes/CPrototypeDatabase.h"
#include "game/prototypes/CPrototypeTerrain.h"
#include "game/prototypes/CPrototypeUnit.h"

#include <algorithm>
#include <map>

namespace Korvath::Game {

namespace {

using Prototypes::CPrototypeBridge;
using Prototypes::CPrototypeDatabase;
using Prototypes::CPrototypeTerrain;
using Prototypes::CPrototypeUnit;

// Lives for one Resolve call. It keeps references to the level, the database and the error string,
// so all three must outlive it.
class CResolver {
public:
    CResolver(const SLevelFile& level, const CPrototypeDatabase& database, std::string& error)
        : m_level(level)
        , m_database(database)
        , m_error(error)
    {
        // The map points at the names inside the level instead of copying them. With a repeated id
        // the later entry would win, but the reader demands distinct ids.
        for (const SLevelPrototypeName& entry : level.prototypes) {
            m_names[entry.id] = &entry.name;
        }
    }

    bool Run(SLevelContent& content)
    {
        // Clears what an earlier level left in the content, since tiles are appended below.
        content = SLevelContent{};
        content.version = m_level.version;
        content.picture = m_level.picture;
        content.sideHeight = m_level.sideHeight;
        content.tileWidth = m_level.tileWidth;
        content.capHeight = m_level.capHeight;
        content.yOffset = m_level.yOffset;
        content.rows = m_level.rows;
        content.columns = m_level.columns;
        // Looked up before the first tile, while m_place is still empty, so a failure here names
        // no tile.
        content.blockedTerrain = m_database.GetPrototypeAs<CPrototypeTerrain>(SLevelContent::BlockedTerrain);
        if (content.blockedTerrain == nullptr) {
            return Fail(m_database.DescribeMissing(SLevelContent::BlockedTerrain, "terrain"));
        }
        content.tiles.reserve(m_level.tiles.size());
        for (size_t i = 0; i < m_level.tiles.size(); ++i) {
            // Tiles lie row by row, so the remainder is the column and the quotient the row: with
            // 5 columns, index 7 is tile (2, 1). It is set before resolving because Fail puts it
            // in front of the message.
            m_place = "tile (" + std::to_string(i % static_cast<size_t>(m_level.columns)) + ", " +
                      std::to_string(i / static_cast<size_t>(m_level.columns)) + "): ";
            SLevelTile tile;
            if (!ResolveTile(m_level.tiles[i], tile)) {
                return false;
            }
            content.tiles.push_back(std::move(tile));
        }
        return true;
    }

private:
    // The result is false in every case, so that a check can be written as "condition ||
    // Fail(...)" and return at once.
    bool Fail(const std::string& what)
    {
        m_error = m_place + what;
        return false;
    }

    // The id must be in the prototype table, as at() throws otherwise; the reader has checked this
    // for the ids of terrains, units and cargo.
    const std::string& NameOf(int id) const { return *m_names.at(id); }

    // Reports a failed lookup itself, so callers only test for null and must not call Fail again,
    // which would replace the message.
    template <class T>
    const T* Prototype(int id, const char* kind)
    {
        const T* prototype = m_database.GetPrototypeAs<T>(NameOf(id).c_str());
        if (prototype == nullptr) {
            Fail(m_database.DescribeMissing(NameOf(id), kind));
        }
        return prototype;
    }

    bool ResolveTile(const SLevelTileRecord& record, SLevelTile& tile)
    {
        tile.terrain = Prototype<CPrototypeTerrain>(record.terrain, "terrain");
        if (tile.terrain == nullptr || !ResolveRoad(record.road, tile) || !ResolveBridge(record, tile) ||
            !ResolveCity(record.city, tile)) {
            return false;
        }
        // Without a unit the defaults of the tile stay: no unit, owner 0, a stack of 1 and no
        // cargo.
        if (record.unit == -1) {
            return true;
        }
        tile.unit = Prototype<CPrototypeUnit>(record.unit, "unit");
        tile.owner = record.owner;
        tile.facing = record.facing;
        tile.stackSize = record.stackSize;
        // The order matters: CheckStack and ResolveCargo both dereference the unit, so the null
        // test comes first.
        return tile.unit != nullptr && CheckStack(tile) && ResolveCargo(record, tile);
    }

    // From version 2 on the number is an index into the level's road table and is looked up by
    // name, a negative id meaning unknown. Before that the number is the road id itself.
    bool ResolveRoad(int road, SLevelTile& tile)
    {
        if (m_level.version >= 2) {
            tile.roadId = m_database.GetRoadId(m_level.roads[static_cast<size_t>(road)].c_str());
            return tile.roadId >= 0 ||
                   Fail("\"" + m_level.roads[static_cast<size_t>(road)] + "\" is no road of rules.xml");
        }
        // Version 1 knows only the first road; the older layout stores road ids.
        tile.roadId = road;
        // The count itself is accepted because 0 means no road and is no entry: with 3 roads, 3
        // passes and 4 is refused.
        return road <= m_database.GetRoadCount() || Fail("road " + std::to_string(road) + " is not in rules.xml");
    }

    bool ResolveBridge(const SLevelTileRecord& record, SLevelTile& tile)
    {
        if (record.bridge == -1) {
            return true;
        }
        const std::string& name = m_level.bridges[static_cast<size_t>(record.bridge)];
        tile.bridge = m_database.GetPrototypeAs<CPrototypeBridge>(name.c_str());
        tile.bridgeFrame = record.bridgeFrame;
        return tile.bridge != nullptr || Fail(m_database.DescribeMissing(name, "bridge"));
    }

    bool ResolveCity(int city, SLevelTile& tile)
    {
        // The older layout has no city table to index, so the city stays 0, which means none.
        if (m_level.version == SLevelFile::OlderLayout) {
            return true;
        }
        const std::string& name = m_level.cities[static_cast<size_t>(city)];
        tile.cityIndex = m_database.GetCityIndex(name.c_str());
        return tile.cityIndex >= 0 || Fail("\"" + name + "\" is no city of mappings.xml");
    }

    // Extra members of a carrier that could take its own kind would board it
    // instead of joining the stack.
    bool CheckStack(const SLevelTile& tile)
    {
        // The lower of the two maxima counts: a unit that may form stacks of 20 still starts with
        // at most 10, and one limited to 3 with at most 3.
        const int limit = std::min(tile.unit->GetMaxStackSize(), SLevelContent::MaxStackSize);
        if (tile.stackSize < 1 || tile.stackSize > limit) {
            return Fail("a stack of " + std::to_string(tile.stackSize) + " \"" + tile.unit->GetName() + "\" (at most " +
                        std::to_string(limit) + ")");
        }
        const Prototypes::SContainerRules* hold = tile.unit->GetContainerRules();
        if (tile.stackSize > 1 && hold != nullptr && hold->canEnter.Get(tile.unit->GetUnitType())) {
            return Fail("\"" + tile.unit->GetName() + "\" can carry its own kind, so its stack must be 1");
        }
        return true;
    }

    // Needs the unit already set in the tile. Each member must be allowed to enter by its unit
    // type; the capacity is tested after the loop, since the number of stacks depends on how the
    // whole list merges.
    bool ResolveCargo(const SLevelTileRecord& record, SLevelTile& tile)
    {
        if (record.cargo.empty()) {
            return true;
        }
        const Prototypes::SContainerRules* hold = tile.unit->GetContainerRules();
        if (hold == nullptr) {
            return Fail("\"" + tile.unit->GetName() + "\" has no cargo hold");
        }
        for (const int id : record.cargo) {
            const CPrototypeUnit* cargo = Prototype<CPrototypeUnit>(id, "unit");
            if (cargo == nullptr) {
                return false;
            }
            if (!hold->canEnter.Get(cargo->GetUnitType())) {
                return Fail("\"" + cargo->GetName() + "\" cannot enter \"" + tile.unit->GetName() + "\"");
            }
            tile.cargo.push_back(cargo);
        }
        const int stacks = CLevelFileResolver::CountCargoStacks(tile.cargo);
        // The capacity counts stacks, not members, so 6 members that merge into 2 stacks fit a
        // hold of 2.
        if (stacks > hold->capacity) {
            return Fail("the cargo fills " + std::to_string(stacks) + " stacks, \"" + tile.unit->GetName() +
                        "\" takes " + std::to_string(hold->capacity));
        }
        return true;
    }

    const SLevelFile& m_level;
    const CPrototypeDatabase& m_database;
    std::string& m_error;
    std::map<int, const std::string*> m_names; // prototype table: id -> name
    // Prefix of each message, empty until the first tile is begun.
    std::string m_place;
};

} // namespace

bool CLevelFileResolver::Resolve(const SLevelFile& level, const CPrototypeDatabase& database, SLevelContent& content,
                                 std::string& error)
{
    return CResolver(level, database, error).Run(content);
}

int CLevelFileResolver::CountCargoStacks(const std::vector<const CPrototypeUnit*>& cargo)
{
    // Counted by prototype pointer, so members of one prototype merge even when others stand
    // between them in the list.
    std::map<const CPrototypeUnit*, int> members;
    for (const CPrototypeUnit* unit : cargo) {
        ++members[unit];
    }
    int stacks = 0;
    for (const auto& [unit, count] : members) {
        // A maximum below 1 is taken as 1, which avoids a division by zero.
        const int perStack = std::max(unit->GetMaxStackSize(), 1);
        // Division rounded up: 7 members at 3 per stack give (7 + 2) / 3 = 3 stacks. Different
        // prototypes never share a stack.
        stacks += (count + perStack - 1) / perStack;
    }
    return stacks;
}

} // namespace Korvath::Game
