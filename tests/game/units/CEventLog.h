// Records the type of every game event, and the stack of the stack events,
// in the order they are posted.
#pragma once

#include "game/world/IListener.h"

#include <utility>
#include <vector>

namespace Korvath::Game {
class CUnitCommander;
}

namespace UnitTests {

class CEventLog final : public Korvath::Game::IListener {
public:
    // Registers with the current event manager for its lifetime.
    CEventLog();
    ~CEventLog() override;

    bool OnGameEvent(Korvath::Game::SGameEvent* event) override;
    bool AfterGameEvent(Korvath::Game::SGameEvent*) override { return false; }

    // The types in order.
    std::vector<int> Types() const;
    int Count(int type) const;

    // (type, stack or null)
    std::vector<std::pair<int, Korvath::Game::CUnitCommander*>> events;
};

} // namespace UnitTests
