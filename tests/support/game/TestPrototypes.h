// The small prototype set of the test worlds and its skill definitions,
// and the shipped set of the installation's sources.
#pragma once

#include "tests/support/game/SPrototypeFiles.h"

#include <string>

namespace Korvath::Prototypes {
class CPrototypeUnit;
}

namespace Support {

// Plain, hill, sea and blocked terrain with a road and a fort city; a tank
// with a test skill, a howitzer, a truck and two carriers without fuel; a
// specialist with the skills that have targets, a supply truck, a depot
// that refuels, a saboteur, a guard and a bunker with a hold and two
// skills; a gun (with fire and impact effects), an explosive gun and a
// rocket; a bridge.
const SPrototypeFiles& TestPrototypes();
// The definitions of the skills the set's units name.
const char* TestSkills();
// The set's units text with the <unit> elements of units in place of those
// of the same names; the others are added at the end.
std::string TestUnitsWith(const std::string& units);
// The same for the set's <terrain> and <citytype> elements.
std::string TestTerrainWith(const std::string& terrains);
std::string TestCitiesWith(const std::string& cities);

// The shipped prototype files, loaded once per test program.
void LoadShippedPrototypes();

// The loaded prototype of that name, or null.
const Korvath::Prototypes::CPrototypeUnit* TestUnit(const char* name);

} // namespace Support
