// The sounds of the game world: the two mission-end sounds and the mission
// music, as handles of the audio manager. Handle 0 is no sound.
#pragma once

#include <string>

namespace Korvath::Game {

class IWorldSounds {
public:
    virtual ~IWorldSounds() = default;

    // A listener-relative sample; 0 when it cannot be made.
    virtual int Create2D(const std::string& path) = 0;
    // A streamed sound; 0 when it cannot be made.
    virtual int CreateStream(const std::string& path) = 0;
    virtual void Play(int sound, bool loop) = 0;
    virtual void Stop(int sound) = 0;
    virtual bool IsPlaying(int sound) const = 0;
    virtual void Release(int sound) = 0;
};

} // namespace Korvath::Game
