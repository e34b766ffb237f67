// The benchmarks' map: a square of grass on the demo geometry, written as a
// level file and loaded into the world like any level.
#pragma once

#include "game/world/CGameWorld.h"
#include "game/world/level/CLevelFileWriter.h"
#include "game/world/level/SLevelFile.h"

#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <string>

namespace Bench {

inline void LoadGrassMap(Korvath::Game::CGameWorld& world, int size, const char* fileName)
{
    Korvath::Game::SLevelFile file;
    file.prototypes = {{0, "grass"}};
    file.cities = {"no city"};
    file.roads = {"no road"};
    file.picture = "data/levels/bench.png";
    file.tileWidth = 64.0f;
    file.sideHeight = 36.0f;
    file.capHeight = 18.0f;
    file.yOffset = 18.0f;
    file.rows = size;
    file.columns = size;
    file.tiles.resize(static_cast<std::size_t>(size) * static_cast<std::size_t>(size));
    const std::string path = (std::filesystem::temp_directory_path() / fileName).string();
    std::string error;
    if (!Korvath::Game::CLevelFileWriter::WriteFile(path, file, error) || !world.LoadLevelFile(path.c_str())) {
        std::fprintf(stderr, "bench map: %s %s\n", error.c_str(), world.GetLoadError().c_str());
    }
    std::filesystem::remove(path);
}

} // namespace Bench
