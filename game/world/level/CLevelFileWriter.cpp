/*
 * Serialises a level into a byte vector and stores it on disk. Write sends the header, the name
 * tables, the geometry and then the tiles through one COutput, with the version deciding which
 * parts appear. Nothing in the bytes marks an omitted field, so order and version tests must match
 * what the reader expects. WriteFile builds all the bytes first and only then touches the disk.
 */
#include "game/world/level/CLevelFileWriter.h"

#include "engine/os/Files.h"

#include <cstdio>
#include <cstring>
#include <memory>

namespace Korvath::Game {

namespace {

class COutput {
public:
    // Lowest byte first whatever the machine's own order: 0x01020304 is stored as 04 03 02 01.
    void Word(uint32_t value)
    {
        for (int shift = 0; shift < 32; shift += 8) {
            m_bytes.push_back(static_cast<uint8_t>(value >> shift));
        }
    }
    void Int(int value) { Word(static_cast<uint32_t>(value)); }
    // Stores the bit pattern, not a converted number, so the value survives exactly: 1.0f becomes
    // 00 00 80 3F.
    void Float(float value)
    {
        uint32_t bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        Word(bits);
    }
    void Zeros(size_t count) { m_bytes.insert(m_bytes.end(), count, 0); }
    // A length word and then the characters, without a terminator; "ab" takes 6 bytes.
    void String(const std::string& text)
    {
        Word(static_cast<uint32_t>(text.size()));
        m_bytes.insert(m_bytes.end(), text.begin(), text.end());
    }
    void Names(const std::vector<std::string>& names)
    {
        Word(static_cast<uint32_t>(names.size()));
        for (const std::string& name : names) {
            String(name);
        }
    }
    // Moves the buffer out, so it must be the last call.
    std::vector<uint8_t> Take() { return std::move(m_bytes); }

private:
    std::vector<uint8_t> m_bytes;
};

// The length varies: without a unit only the -1 is written, while version 5 with two cargo ids
// takes 5 words and 2 more, 28 bytes.
void WriteUnit(COutput& out, const SLevelTileRecord& tile, int version)
{
    out.Int(tile.unit);
    if (tile.unit == -1) {
        return;
    }
    out.Int(tile.owner);
    if (version >= 3) {
        out.Int(tile.facing);
    }
    if (version >= 4) {
        out.Int(tile.stackSize);
    }
    if (version >= 5) {
        out.Word(static_cast<uint32_t>(tile.cargo.size()));
        for (const int id : tile.cargo) {
            out.Int(id);
        }
    }
}

void WriteRecord(COutput& out, const SLevelTileRecord& tile, int version)
{
    out.Int(tile.terrain);
    out.Zeros(4);
    out.Int(tile.road);
    if (version == SLevelFile::OlderLayout) {
        // Two unused bytes and two unused words, 1 + 1 + 4 + 4; the record's city is not stored
        // here.
        out.Zeros(10);
        WriteUnit(out, tile, version);
        return;
    }
    if (version < 3) {
        out.Zeros(1);
    } else {
        out.Int(tile.bridge);
        // The frame follows only a real bridge, so a record without one is 4 bytes shorter.
        if (tile.bridge != -1) {
            out.Int(tile.bridgeFrame);
        }
    }
    out.Zeros(1);
    out.Int(tile.city);
    WriteUnit(out, tile, version);
}

struct SFileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

} // namespace

std::vector<uint8_t> CLevelFileWriter::Write(const SLevelFile& level)
{
    COutput out;
    const int version = level.version;
    // The older layout starts directly with the prototype count.
    if (version != SLevelFile::OlderLayout) {
        out.Word(SLevelFile::Magic1);
        out.Word(SLevelFile::Magic2);
        out.Int(version);
    }
    out.Word(static_cast<uint32_t>(level.prototypes.size()));
    for (const SLevelPrototypeName& entry : level.prototypes) {
        out.Int(entry.id);
        out.String(entry.name);
    }
    if (version != SLevelFile::OlderLayout) {
        out.Names(level.cities);
    }
    if (version >= 2) {
        out.Names(level.roads);
    }
    if (version >= 3) {
        out.Names(level.bridges);
    }
    out.String(level.picture);
    out.String(level.secondPath);
    out.Float(level.sideHeight);
    out.Float(level.tileWidth);
    out.Float(level.capHeight);
    out.Float(level.yOffset);
    out.Int(level.rows);
    out.Int(level.columns);
    // No tile count is written; rows and columns alone tell a reader how many records follow.
    for (const SLevelTileRecord& tile : level.tiles) {
        WriteRecord(out, tile, version);
    }
    if (version >= 6) {
        out.Zeros(12);
    }
    return out.Take();
}

bool CLevelFileWriter::WriteFile(const std::string& path, const SLevelFile& level, std::string& error)
{
    const std::vector<uint8_t> bytes = Write(level);
    const std::string temporary = path + ".tmp";
    bool written = false;
    {
        // The deleter closes the file if it is still held at the end of the block. The explicit
        // close below releases it first, so it is not closed twice, and also runs after a short
        // write.
        std::unique_ptr<std::FILE, SFileCloser> file(std::fopen(temporary.c_str(), "wb"));
        written = file && std::fwrite(bytes.data(), 1, bytes.size(), file.get()) == bytes.size();
        // Closing flushes; its failure is a failed write too.
        written = file && std::fclose(file.release()) == 0 && written;
    }
    // The rename is tried only after a complete write and a successful close, so a truncated file
    // never replaces the old one. Either failure removes the temporary.
    if (!written || !Os::RenameFile(temporary, path)) {
        Os::DeleteFile(temporary);
        error = path + ": cannot be written";
        return false;
    }
    return true;
}

} // namespace Korvath::Game
