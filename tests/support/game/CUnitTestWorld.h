// A small running game for the unit and skill tests: the small prototype set,
// a game world with its event manager, two players, a level over a grid
// drawn from text rows, recording unit services, a fixed clock and a fixed
// seed.
#pragma once

#include "tests/support/CFixedClock.h"
#include "tests/support/game/CGameTestWorld.h"
#include "tests/support/game/CRecordingUnitServices.h"
#include "tests/support/game/TestPrototypes.h"

#include <string>
#include <vector>

namespace Support {

class CUnitTestWorld : public CGameTestWorld {
public:
    // One string per row: '.' plain, '=' plain with road, 'h' hill (range
    // 1.5), '~' sea, 'f' plain inside the fort city.
    explicit CUnitTestWorld(const std::vector<std::string>& rows = DefaultMap());
    ~CUnitTestWorld();

    static std::vector<std::string> DefaultMap();

    // The map centre of a tile.
    void Center(int column, int row, float* x, float* y) const;

    CFixedClock clock{1000};
    CRecordingUnitServices services;
};

} // namespace Support
