// One tile rated for one stack of the opponent: the evaluator's values for
// it and what enemy fire would do to the stack there.
#pragma once

namespace Korvath::Game {

class CGridTile;

}

namespace Korvath::AI {
struct STileCell;
}

namespace Korvath::Game {

struct STileOption {
    CGridTile* tile = nullptr;
    const AI::STileCell* cell = nullptr;
    float cityValue = 0.0f;
    float cover = 0.0f;
    float threat = 0.0f;  // how hard enemy fire here would hit the stack
    float support = 0.0f; // mean expected damage of the attacks possible from here
    float attraction = 1.0f;
};

} // namespace Korvath::Game
