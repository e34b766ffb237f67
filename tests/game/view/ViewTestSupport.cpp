#include "tests/game/view/ViewTestSupport.h"

#include "engine/audio/CAudioNodeManager.h"
#include "game/view/effects/Effects.h"

#include <gtest/gtest.h>

#include <memory>

namespace ViewTest {

CLoadedEffects::CLoadedEffects(const std::string& xml)
{
    Korvath::Game::ClearEffects();
    m_folder.WriteFile("effects.xml", xml);
    EXPECT_TRUE(Korvath::Game::LoadEffects(m_folder / "effects.xml"));
}

CLoadedEffects::~CLoadedEffects()
{
    Korvath::Game::ClearEffects();
}

int CRecordingSamples::Create2DSample(Audio::CSample2D& sample, const std::string& path)
{
    sample = Audio::CSample2D();
    m_alive.insert(sample.GetId());
    created2D.push_back(path);
    return Audio::ResultOk;
}

int CRecordingSamples::Create3DSample(Audio::CSample3D& sample, const std::string& path)
{
    sample = Audio::CSample3D();
    m_alive.insert(sample.GetId());
    created3D.push_back(path);
    return Audio::ResultOk;
}

int CRecordingSamples::ReleaseSample(const Audio::CSample& sample)
{
    m_alive.erase(sample.GetId());
    m_playing.erase(sample.GetId());
    return Audio::ResultOk;
}

bool CRecordingSamples::SampleExists(const Audio::CSample& sample) const
{
    return m_alive.count(sample.GetId()) != 0;
}

int CRecordingSamples::PlaySample(const Audio::CSample& sample, bool)
{
    ++plays;
    m_playing.insert(sample.GetId());
    return Audio::ResultOk;
}

bool CRecordingSamples::IsSamplePlaying(const Audio::CSample& sample) const
{
    return m_playing.count(sample.GetId()) != 0;
}

CRecordedAudio::CRecordedAudio()
    : m_samples(new CRecordingSamples())
    , m_manager(std::unique_ptr<Audio::CSampleManager>(m_samples))
{
    AudioHelper::CreateAudioNodeManager(m_manager);
}

CRecordedAudio::~CRecordedAudio()
{
    AudioHelper::DestroyAudioNodeManager();
}

} // namespace ViewTest
