// One destination of a stack with the path to it: the tiles stepped on
// (start excluded, destination last), one step flag per tile, and the stop
// tile where a hidden enemy ends the walk early.
#pragma once

#include <vector>

class CArchive;

namespace Korvath::Game {

class CGridTile;

struct SReachableTile {
    CGridTile* destination = nullptr;
    CGridTile* stopTile = nullptr; // null when the first step is not allowed
    std::vector<CGridTile*> path;  // first step first
    int fuelCost = 0;
    float moveCost = 0.0f;
    bool landing = false;
    bool secondFlag = false;     // never set; part of the saved record
    std::vector<bool> stepFlags; // one per path tile: may advance onto it

    // Reading empties and sizes the lists from the stored count; a count
    // longer than the file leaves them empty.
    void Serialize(CArchive& archive);
};

} // namespace Korvath::Game
