// Save games of a campaign mission: the camera, the level with the fog of
// war, the campaign, the players and the turn, the prototype names, then
// every unit member, unit stack, city and bridge and the id counter. A save
// replaces the old file only once it is complete; a load checks the whole
// file before it builds anything.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Korvath::Game {

class CGameWorld;

class CSaveGame {
public:
    // Larger files are refused before they are read.
    static constexpr uint64_t MaxFileSize = 64u << 20;

    // False, with the file at the path untouched, for an empty path, a game
    // without a current campaign mission or a write that fails.
    [[nodiscard]] static bool Save(CGameWorld& world, const char* path, const float camera[3]);

    // The world must have been made without level objects (the save brings
    // its own) and with the campaign factory, its players added in their
    // saved order, human first. False with a message when the path is not a
    // regular file, the file is damaged or hostile, or names what the
    // installation lacks: then nothing was built. On success the turn is
    // resumed without its hooks and camera holds the saved position.
    [[nodiscard]] static bool Load(CGameWorld& world, const char* path, float camera[3], std::string& error);
    // The bytes of a save file, refused as Load refuses them: not a regular
    // file, unreadable or larger than MaxFileSize.
    [[nodiscard]] static bool ReadFile(const char* path, std::vector<uint8_t>& bytes, std::string& error);
    // The same from the bytes of a save file: they are checked, and the game
    // is built from these very bytes.
    [[nodiscard]] static bool Load(CGameWorld& world, const std::vector<uint8_t>& bytes, float camera[3],
                                   std::string& error);
};

} // namespace Korvath::Game
