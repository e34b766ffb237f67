// A small running game for the unit tests: the test prototypes, a game
// world with its event manager, two players, a level over a grid drawn from
// text rows, recording unit services, a fixed clock and a fixed seed.
#pragma once

#include "tests/game/units/CRecordingUnitServices.h"
#include "tests/support/CFixedClock.h"
#include "tests/support/game/CGameTestWorld.h"

#include <string>
#include <vector>

namespace UnitTests {

class CUnitTestWorld : public Support::CGameTestWorld {
public:
    // One string per row: '.' plain, '=' plain with road, 'h' hill (range
    // 1.5), '~' sea, 'f' plain inside the fort city.
    explicit CUnitTestWorld(const std::vector<std::string>& rows = DefaultMap());
    ~CUnitTestWorld();

    static std::vector<std::string> DefaultMap();

    // The map centre of a tile.
    void Center(int column, int row, float* x, float* y) const;

    Support::CFixedClock clock{1000};
    CRecordingUnitServices services;
};

} // namespace UnitTests
