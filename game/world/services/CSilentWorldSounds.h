// World sounds that never play: every sound gets a handle, none is ever
// playing.
#pragma once

#include "game/world/services/IWorldSounds.h"

namespace Korvath::Game {

class CSilentWorldSounds final : public IWorldSounds {
public:
    int Create2D(const std::string&) override { return ++m_lastHandle; }
    int CreateStream(const std::string&) override { return ++m_lastHandle; }
    void Play(int, bool) override {}
    void Stop(int) override {}
    bool IsPlaying(int) const override { return false; }
    void Release(int) override {}

private:
    int m_lastHandle = 0;
};

} // namespace Korvath::Game
