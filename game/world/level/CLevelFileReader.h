// Reads level files, both layouts, without trusting them: every count and
// length is checked against the bytes left, the version must be 1 to 6, the
// table ids distinct and not negative, and every index or id a tile uses
// must lie in its table. What the names stand for is CLevelFileResolver's.
#pragma once

#include "game/world/level/SLevelFile.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace Korvath::Game {

class CLevelFileReader {
public:
    // Larger files are refused before they are read.
    static constexpr size_t MaxFileSize = 16u << 20;

    // False with a message naming the byte offset when the bytes are not a
    // level file; the level is then unspecified.
    [[nodiscard]] static bool Parse(std::span<const uint8_t> bytes, SLevelFile& level, std::string& error);
    // Opens the path directly (relative to the working directory) and parses
    // the whole file; the message names the path.
    [[nodiscard]] static bool ReadFile(const std::string& path, SLevelFile& level, std::string& error);
    // The only level paths a saved game may name: relative, below
    // "data/levels/", ending in ".lvl", without "..", "\\" or empty parts.
    static bool IsAcceptedLevelPath(const std::string& path);
};

} // namespace Korvath::Game
