// The prototype sets of the test worlds, small and written for the rules
// they exercise, and the shipped set of the installation's sources.
#pragma once

#include "tests/support/game/SPrototypeFiles.h"

namespace Korvath::Prototypes {
class CPrototypeUnit;
}

namespace Support {

// Plain, road, hill and sea terrain, a tank, a howitzer, a truck without
// fuel, a ship carrier, a land carrier, a gun and an explosive gun.
const SPrototypeFiles& UnitTestPrototypes();
// A specialist with the targeted skills, a supply truck, a depot, a
// saboteur, a guard and a bunker on plain terrain, with the skill
// definitions below.
const SPrototypeFiles& SkillTestPrototypes();
const char* SkillTestSkills();

// The shipped prototype files, loaded once per test program.
void LoadShippedPrototypes();

// The loaded prototype of that name, or null.
const Korvath::Prototypes::CPrototypeUnit* TestUnit(const char* name);

} // namespace Support
