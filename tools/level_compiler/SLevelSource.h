// A level as its text source describes it, before any name is checked.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace LevelCompiler {

using STilePosition = std::pair<int, int>; // (column, row)

// A road type or a city over a list of tiles.
struct SSourceArea {
    std::string name;
    std::vector<STilePosition> tiles;
    int line = 0;
};

struct SSourceBridge {
    std::string name;
    STilePosition tile;
    int frame = 0;
    int line = 0;
};

struct SSourceUnit {
    STilePosition tile;
    std::string prototype;
    int owner = 0;
    int facing = 0;
    int stackSize = 1;
    std::vector<std::string> cargo;
    int line = 0;
};

struct SLevelSource {
    std::string path; // for messages
    int version = 6;
    std::string picture;
    float tileWidth = 0.0f;  // W
    float sideHeight = 0.0f; // D
    float capHeight = 0.0f;  // E
    float yOffset = 0.0f;    // Y0
    int columns = 0;
    int rows = 0;
    std::map<char, std::string> legend; // map character -> terrain name
    std::vector<std::string> map;       // rows lines of columns characters
    int mapLine = 0;                    // line of the first map row
    std::vector<SSourceArea> roads;
    std::vector<SSourceArea> cities;
    std::vector<SSourceBridge> bridges;
    std::vector<SSourceUnit> units;
    std::map<std::string, int> lines; // keyword -> line of its last statement
};

} // namespace LevelCompiler
