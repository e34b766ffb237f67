// A listener of game events: both handlers are called, one after the other,
// for each event before the next listener is served.
#pragma once

namespace Korvath::Game {

struct SGameEvent;

class IListener {
public:
    virtual ~IListener() = default;
    // The results are not used.
    virtual bool OnGameEvent(SGameEvent* event) = 0;
    virtual bool AfterGameEvent(SGameEvent* event) = 0;
};

} // namespace Korvath::Game
