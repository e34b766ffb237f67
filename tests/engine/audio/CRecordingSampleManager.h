// A back end that plays nothing and records what the audio manager asks of
// it: gains per sample id, creations, releases, commits and ticks. The
// audio manager deletes it at Shutdown.
#pragma once

#include "engine/audio/CSampleManagerNull.h"

#include <atomic>
#include <map>
#include <vector>

namespace AudioTest {

class CRecordingSampleManager : public Audio::CSampleManagerNull {
public:
    explicit CRecordingSampleManager(int initResult = 0)
        : m_initResult(initResult)
    {}

    int Init() override { return m_initResult; }
    void UpdateStreams() override { ++ticks; }
    void Commit() override { ++commits; }
    int Shutdown() override { return 0; }
    int Create2DSample(Audio::CSample2D& sample, const std::string&) override
    {
        return Made(sample = Audio::CSample2D());
    }
    int Create3DSample(Audio::CSample3D& sample, const std::string&) override
    {
        return Made(sample = Audio::CSample3D());
    }
    int CreateStreamSample(Audio::CSampleStream& sample, const std::string&) override
    {
        return Made(sample = Audio::CSampleStream());
    }
    int ReleaseSample(const Audio::CSample& sample) override
    {
        released.push_back(sample.GetId());
        return 0;
    }
    int SetSampleFloat(const Audio::CSample& sample, Audio::ESampleFloat property, float value) override
    {
        if (property == Audio::ESampleFloat::Gain) {
            gains[sample.GetId()] = value;
        }
        return 0;
    }

    // Read under the audio lock while the audio thread runs.
    std::map<int, float> gains;
    std::vector<int> created;
    std::vector<int> released;
    std::atomic<int> ticks{0};
    int commits = 0;

private:
    int Made(const Audio::CSample& sample)
    {
        created.push_back(sample.GetId());
        return 0;
    }

    int m_initResult;
};

} // namespace AudioTest
