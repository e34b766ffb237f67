// Voice feedback of a skill's stack: the voice for the stack's party and
// unit type, played on its sound node (nothing when there is none).
#pragma once

#include <string>

namespace Korvath::Game {

class CUnitCommander;

void PlayVoice(CUnitCommander* stack, const std::string& voice);

} // namespace Korvath::Game
