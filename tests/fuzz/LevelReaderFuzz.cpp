// Feeds arbitrary bytes to the level file reader: it must refuse or accept
// them without reading past the end, looping or running out of memory.
#include "game/world/level/CLevelFileReader.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Korvath::Game::SLevelFile level;
    std::string error;
    static_cast<void>(Korvath::Game::CLevelFileReader::Parse(std::span<const uint8_t>(data, size), level, error));
    return 0;
}
