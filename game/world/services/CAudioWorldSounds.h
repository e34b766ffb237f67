// The world's sounds through the audio manager. Every call takes the audio
// lock: the first turn starts the music on the game-building worker while
// the audio thread runs.
#pragma once

#include "game/world/services/IWorldSounds.h"

#include <map>
#include <memory>

namespace Audio {
class CAudioManager;
class CSample;
} // namespace Audio

namespace Korvath::Game {

class CAudioWorldSounds final : public IWorldSounds {
public:
    // The manager outlives this object.
    explicit CAudioWorldSounds(Audio::CAudioManager& audio);
    // Releases the sounds still held.
    ~CAudioWorldSounds() override;
    CAudioWorldSounds(const CAudioWorldSounds&) = delete;
    CAudioWorldSounds& operator=(const CAudioWorldSounds&) = delete;

    int Create2D(const std::string& path) override;
    int CreateStream(const std::string& path) override;
    // Unknown handles are ignored.
    void Play(int sound, bool loop) override;
    void Stop(int sound) override;
    bool IsPlaying(int sound) const override;
    void Release(int sound) override;

private:
    int Keep(std::unique_ptr<Audio::CSample> sample, int result);
    const Audio::CSample* Find(int sound) const;

    Audio::CAudioManager& m_audio;
    std::map<int, std::unique_ptr<Audio::CSample>> m_samples; // by handle
    int m_lastHandle = 0;
};

} // namespace Korvath::Game
