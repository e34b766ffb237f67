// Stores a level in the layout of its version, the same code for the level
// compiler and the tests. Fields a version cannot hold are left out; the
// unused fields are written as 0.
#pragma once

#include "game/world/level/SLevelFile.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Korvath::Game {

// Layouts by version:
//   older (0): prototype table, paths, geometry, size; records {terrain,
//              0, road id, 0 byte, 0 byte, 0, 0, unit, [owner]}.
//   1:  + magic, version, city table; records {terrain, 0, road, 0 byte,
//         0 byte, city, unit, [owner]}.
//   2:  + road table.
//   3:  + bridge table; records drop the first unused byte for the bridge
//         [and its frame]; units get their facing.
//   4:  + stack size.   5: + cargo.   6: + 12 reserved bytes at the end.
class CLevelFileWriter {
public:
    // level.tiles must hold rows x columns records.
    static std::vector<uint8_t> Write(const SLevelFile& level);
    // Writes beside the path and renames over it, so a failed write keeps
    // any old file. False with a message naming the path.
    [[nodiscard]] static bool WriteFile(const std::string& path, const SLevelFile& level, std::string& error);
};

} // namespace Korvath::Game
