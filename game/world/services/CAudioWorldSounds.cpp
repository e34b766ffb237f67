/*
 * Owns the world's samples in a map and hands out integer handles for them. The two creators have
 * the audio manager set up a sample and pass it with the result code to Keep, which stores or
 * drops it. Play, Stop and IsPlaying look the handle up through Find, then hold the manager's lock
 * around the sample manager call.
 */
#include "game/world/services/CAudioWorldSounds.h"

#include "engine/audio/CAudioManager.h"
#include "engine/audio/CSample.h"
#include "engine/audio/CSampleManager.h"

#include <mutex>

namespace Korvath::Game {

CAudioWorldSounds::CAudioWorldSounds(Audio::CAudioManager& audio)
    : m_audio(audio)
{}

CAudioWorldSounds::~CAudioWorldSounds()
{
    // Release erases the entry it is given, so begin() is looked up afresh on each pass instead of
    // stepping an iterator that the erase would invalidate.
    while (!m_samples.empty()) {
        Release(m_samples.begin()->first);
    }
}

int CAudioWorldSounds::Create2D(const std::string& path)
{
    auto sample = std::make_unique<Audio::CSample2D>();
    const int result = m_audio.Create2DSample(*sample, path);
    return Keep(std::move(sample), result);
}

int CAudioWorldSounds::CreateStream(const std::string& path)
{
    auto sample = std::make_unique<Audio::CSampleStream>();
    const int result = m_audio.CreateStreamSample(*sample, path);
    return Keep(std::move(sample), result);
}

// Here 0 means success, while a returned 0 means no sound. A failed sample is freed when the
// parameter goes away.
int CAudioWorldSounds::Keep(std::unique_ptr<Audio::CSample> sample, int result)
{
    if (result != 0) {
        return 0;
    }
    // Counting up first makes the first handle 1.
    m_samples.emplace(++m_lastHandle, std::move(sample));
    return m_lastHandle;
}

const Audio::CSample* CAudioWorldSounds::Find(int sound) const
{
    const auto found = m_samples.find(sound);
    return found != m_samples.end() ? found->second.get() : nullptr;
}

void CAudioWorldSounds::Play(int sound, bool loop)
{
    if (const Audio::CSample* sample = Find(sound)) {
        const std::lock_guard<std::recursive_mutex> guard(m_audio.GetLock());
        m_audio.GetSampleManager()->PlaySample(*sample, loop);
    }
}

void CAudioWorldSounds::Stop(int sound)
{
    if (const Audio::CSample* sample = Find(sound)) {
        const std::lock_guard<std::recursive_mutex> guard(m_audio.GetLock());
        m_audio.GetSampleManager()->StopSample(*sample);
    }
}

bool CAudioWorldSounds::IsPlaying(int sound) const
{
    const Audio::CSample* sample = Find(sound);
    if (sample == nullptr) {
        return false;
    }
    const std::lock_guard<std::recursive_mutex> guard(m_audio.GetLock());
    return m_audio.GetSampleManager()->IsSamplePlaying(*sample);
}

void CAudioWorldSounds::Release(int sound)
{
    const auto found = m_samples.find(sound);
    if (found != m_samples.end()) {
        // The manager must let go of the sample before erase destroys it.
        m_audio.ReleaseSample(*found->second);
        m_samples.erase(found);
    }
}

} // namespace Korvath::Game
