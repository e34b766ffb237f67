/*
 * Reads the bytes of a level file into an SLevelFile and checks its ids and indexes against the
 * tables in the same file. ReadFile loads the file and passes it to Parse, which runs a CParser
 * through header, tables, geometry and tiles in file order, as the version and the tables decide
 * how the tiles are read and checked. The steps share one cursor whose failure state replaces
 * return values: loops stop on it and later checks leave its message alone. The level is filled
 * along the way, so after a failure it holds a partial result.
 */
#include "game/world/level/CLevelFileReader.h"

#include "engine/core/CByteCursor.h"
#include "engine/os/Files.h"

#include <cmath>
#include <cstdio>
#include <memory>
#include <set>
#include <vector>

namespace Korvath::Game {

namespace {

constexpr int MaxFrame = 5; // facings and bridge frames are 0..5

bool InRange(int value, int first, int last)
{
    return value >= first && value <= last;
}

// Serves a single Run. It keeps the whole input beside the cursor so that reading can start over
// when the header turns out to be missing.
class CParser {
public:
    CParser(std::span<const uint8_t> bytes, SLevelFile& level)
        : m_all(bytes)
        , m_in(bytes)
        , m_level(level)
    {}

    bool Run(std::string& error)
    {
        ReadHeader();
        ReadTables();
        ReadGeometry();
        ReadTiles();
        if (m_level.version >= 6) {
            m_in.Skip(12);
        }
        error = m_in.Error();
        return !m_in.Failed();
    }

private:
    bool Current() const { return m_level.version != SLevelFile::OlderLayout; }

    void ReadHeader()
    {
        m_level = SLevelFile{};
        // The length is tested first so that a file shorter than 8 bytes counts as the older
        // layout instead of failing on the magic words.
        const bool magic = m_in.Left() >= 8 && m_in.Word() == SLevelFile::Magic1 && m_in.Word() == SLevelFile::Magic2;
        if (!magic) {
            // The older layout starts with its table at byte 0.
            m_in = CByteCursor(m_all);
            m_level.version = SLevelFile::OlderLayout;
            return;
        }
        m_level.version = m_in.Int();
        if (!InRange(m_level.version, SLevelFile::FirstVersion, SLevelFile::LatestVersion)) {
            m_in.Fail("version " + std::to_string(m_level.version) + " is not 1 to 6");
        }
    }

    void ReadTables()
    {
        // An entry takes at least 8 bytes, the id and the length of its name, which bounds the
        // count by the size of the file.
        const uint32_t count = m_in.Count(8, "the prototype table");
        std::set<int> ids;
        for (uint32_t i = 0; i < count && !m_in.Failed(); ++i) {
            SLevelPrototypeName entry;
            entry.id = m_in.Int();
            entry.name = m_in.String();
            // Ids may have gaps and come in any order, but insert refuses a repeated one, which
            // would make a tile's id ambiguous.
            if (!m_in.Failed() && (entry.id < 0 || !ids.insert(entry.id).second)) {
                m_in.Fail("prototype id " + std::to_string(entry.id) + " is negative or given twice");
            }
            m_level.prototypes.push_back(std::move(entry));
        }
        if (Current()) {
            ReadNames(m_level.cities, "the city table");
        }
        if (m_level.version >= 2) {
            ReadNames(m_level.roads, "the road table");
        }
        if (m_level.version >= 3) {
            ReadNames(m_level.bridges, "the bridge table");
        }
        // Kept for CheckId, which the tile records use for terrain, units and cargo.
        m_ids = std::move(ids);
    }

    void ReadNames(std::vector<std::string>& names, const char* what)
    {
        const uint32_t count = m_in.Count(4, what);
        names.reserve(count);
        for (uint32_t i = 0; i < count && !m_in.Failed(); ++i) {
            names.push_back(m_in.String());
        }
    }

    void ReadGeometry()
    {
        m_level.picture = m_in.String();
        m_level.secondPath = m_in.String();
        m_level.sideHeight = m_in.Float();
        m_level.tileWidth = m_in.Float();
        m_level.capHeight = m_in.Float();
        m_level.yOffset = m_in.Float();
        if (m_in.Failed()) {
            return;
        }
        const float D = m_level.sideHeight;
        const float W = m_level.tileWidth;
        const float E = m_level.capHeight;
        const bool finite = std::isfinite(D) && std::isfinite(W) && std::isfinite(E) && std::isfinite(m_level.yOffset);
        // Either height may be 0, but not both: 0 and 5 pass, 0 and 0 fail. The finite test is
        // needed because infinity would pass the comparisons.
        if (!finite || !(W > 0.0f) || D < 0.0f || E < 0.0f || !(D + E > 0.0f)) {
            m_in.Fail("the hexagon geometry is not usable");
            return;
        }
        m_level.rows = m_in.Int();
        m_level.columns = m_in.Int();
        // The smallest size of a record, one without a unit: 22 bytes before version 3, 25 from
        // then on, where a 4-byte bridge index replaces one skipped byte. Bridge frames and unit
        // data come on top.
        const uint64_t recordBytes = m_level.version == SLevelFile::OlderLayout ? 26 : (m_level.version < 3 ? 22 : 25);
        if (m_level.rows < 1 || m_level.columns < 1) {
            m_in.Fail("the map has no tiles");
            return;
        }
        // Multiplied in 64 bits, since 70000 by 70000 would not fit in 32. Memory is reserved only
        // after the count was held against the input, so a wrong size in the file cannot ask for a
        // huge block.
        const uint64_t count = static_cast<uint64_t>(m_level.rows) * static_cast<uint64_t>(m_level.columns);
        if (m_in.Fits(count, recordBytes, "the tile records")) {
            m_level.tiles.reserve(count);
        }
    }

    void ReadTiles()
    {
        // After a failure the sizes may be unset or negative, and a negative one would become a
        // huge count, hence 0.
        const uint64_t count =
            m_in.Failed() ? 0 : static_cast<uint64_t>(m_level.rows) * static_cast<uint64_t>(m_level.columns);
        for (uint64_t i = 0; i < count && !m_in.Failed(); ++i) {
            m_level.tiles.push_back(Current() ? ReadRecord() : ReadOlderRecord());
        }
    }

    // The length of a record varies: the bridge frame is stored only with a bridge, and ReadUnit
    // reads on only for a tile with a unit. A wrong decision here would shift all later tiles.
    SLevelTileRecord ReadRecord()
    {
        SLevelTileRecord tile;
        tile.terrain = PrototypeId("terrain");
        m_in.Skip(4);
        tile.road = m_in.Int();
        // Version 1 has no road table and accepts just the indexes 0 and 1. From version 2 on the
        // table sets the limit.
        const int roads = m_level.version >= 2 ? static_cast<int>(m_level.roads.size()) : 2;
        Check(InRange(tile.road, 0, roads - 1), "road index");
        if (m_level.version < 3) {
            m_in.Skip(1);
        } else {
            tile.bridge = m_in.Int();
            // -1 stands for no bridge and is the only value accepted when the bridge table is
            // empty.
            Check(InRange(tile.bridge, -1, static_cast<int>(m_level.bridges.size()) - 1), "bridge index");
            if (tile.bridge != -1) {
                tile.bridgeFrame = m_in.Int();
                Check(InRange(tile.bridgeFrame, 0, MaxFrame), "bridge frame");
            }
        }
        m_in.Skip(1);
        tile.city = m_in.Int();
        Check(InRange(tile.city, 0, static_cast<int>(m_level.cities.size()) - 1), "city index");
        ReadUnit(tile);
        return tile;
    }

    SLevelTileRecord ReadOlderRecord()
    {
        SLevelTileRecord tile;
        tile.terrain = PrototypeId("terrain");
        m_in.Skip(4);
        tile.road = m_in.Int();
        Check(tile.road >= 0, "road id");
        m_in.Skip(10);
        ReadUnit(tile);
        return tile;
    }

    void ReadUnit(SLevelTileRecord& tile)
    {
        tile.unit = m_in.Int();
        // -1 means no unit, and the record ends here; owner, facing, stack size and cargo keep
        // their defaults. Files of lower versions also keep the defaults of the fields they lack.
        if (tile.unit == -1 || m_in.Failed()) {
            return;
        }
        CheckId(tile.unit, "unit");
        tile.owner = m_in.Int();
        if (m_level.version >= 3) {
            tile.facing = m_in.Int();
            Check(InRange(tile.facing, 0, MaxFrame), "facing");
        }
        if (m_level.version >= 4) {
            tile.stackSize = m_in.Int();
            Check(tile.stackSize >= 1, "stack size");
        }
        if (m_level.version >= 5) {
            const uint32_t cargo = m_in.Count(4, "the cargo list");
            tile.cargo.reserve(cargo);
            for (uint32_t i = 0; i < cargo && !m_in.Failed(); ++i) {
                tile.cargo.push_back(PrototypeId("cargo"));
            }
        }
    }

    int PrototypeId(const char* what)
    {
        const int id = m_in.Int();
        CheckId(id, what);
        return id;
    }

    void CheckId(int id, const char* what)
    {
        // After a failed read the id means nothing, so it is not looked up and the earlier message
        // stays.
        if (!m_in.Failed() && m_ids.count(id) == 0) {
            m_in.Fail(std::string(what) + " id " + std::to_string(id) + " is not in the prototype table");
        }
    }

    void Check(bool valid, const char* what)
    {
        if (!valid && !m_in.Failed()) {
            // The tile is appended only after its record was read, so the list size is the
            // zero-based number of the tile at fault.
            m_in.Fail(std::string(what) + " out of range in tile " + std::to_string(m_level.tiles.size()));
        }
    }

    std::span<const uint8_t> m_all;
    CByteCursor m_in;
    SLevelFile& m_level;
    std::set<int> m_ids;
};

// Closes the file on every way out of ReadFile. unique_ptr does not call it for a null pointer, so
// a failed fopen needs no extra care.
struct SFileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

} // namespace

bool CLevelFileReader::Parse(std::span<const uint8_t> bytes, SLevelFile& level, std::string& error)
{
    return CParser(bytes, level).Run(error);
}

bool CLevelFileReader::ReadFile(const std::string& path, SLevelFile& level, std::string& error)
{
    if (!Os::IsRegularFile(path)) {
        error = path + ": no such level file";
        return false;
    }
    const std::unique_ptr<std::FILE, SFileCloser> file(std::fopen(path.c_str(), "rb"));
    if (!file) {
        error = path + ": cannot be opened";
        return false;
    }
    std::vector<uint8_t> bytes;
    uint8_t chunk[65536];
    size_t read = 0;
    while ((read = std::fread(chunk, 1, sizeof chunk, file.get())) > 0) {
        // Tested before the chunk is appended, so the buffer never exceeds the limit; a file of
        // exactly MaxFileSize is accepted.
        if (bytes.size() + read > MaxFileSize) {
            error = path + ": larger than a level file can be";
            return false;
        }
        bytes.insert(bytes.end(), chunk, chunk + read);
    }
    // fread returns 0 both at the end and on an error. Without this test a file cut short by a
    // read error would be parsed as if complete.
    if (std::ferror(file.get()) != 0) {
        error = path + ": read error";
        return false;
    }
    if (!Parse(bytes, level, error)) {
        error = path + ": " + error;
        return false;
    }
    return true;
}

// Works on the text alone and does not look at the disk. Letter case counts and subfolders are
// allowed.
bool CLevelFileReader::IsAcceptedLevelPath(const std::string& path)
{
    static const std::string folder = "data/levels/";
    static const std::string extension = ".lvl";
    // The name between folder and extension must not be empty: "data/levels/.lvl" is refused,
    // "data/levels/a.lvl" accepted. The length test also keeps the compare positions within the
    // string.
    if (path.size() <= folder.size() + extension.size() || path.compare(0, folder.size(), folder) != 0 ||
        path.compare(path.size() - extension.size(), extension.size(), extension) != 0) {
        return false;
    }
    // ".." is refused anywhere, even inside a name such as "a..b.lvl". A zero character would end
    // the path early for fopen, so the name opened would differ from the one tested.
    return path.find("..") == std::string::npos && path.find('\\') == std::string::npos &&
           path.find("//") == std::string::npos && path.find('\0') == std::string::npos;
}

} // namespace Korvath::Game
