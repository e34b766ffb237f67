// The small prototype set of the unit tests: plain, road and sea terrain, a
// tank, a truck without fuel, a ship carrier, a land carrier, a gun and an
// explosive gun, loaded into a fresh database.
#pragma once

namespace Korvath::Prototypes {
class CPrototypeUnit;
}

namespace UnitTests {

// Writes the files into a temporary folder and loads them; fails the test
// when they do not load.
void LoadUnitPrototypes();

const Korvath::Prototypes::CPrototypeUnit* Unit(const char* name);

} // namespace UnitTests
