/*
 * Tests the OpenAL back end by calling it and then reading the state back from OpenAL itself, so
 * the manager's own record and the real source are both checked. Creating a sample makes its
 * source at once, whereas properties, playing, pausing and releasing take effect at the next
 * Commit. Listener and distance model calls reach OpenAL directly. Buffers are shared between
 * samples of the same file and counted.
 */
#include "engine/audio/openal/CSampleManagerOpenAL.h"

#include "AudioFixtures.h"
#include "CBackEndFixture.h"
#include "CCountingResolver.h"

#include <AL/al.h>
#include <gtest/gtest.h>

#include <functional>

namespace {

using Audio::CSample;
using Audio::CSample2D;
using Audio::CSample3D;
using AudioTest::MakeWave;
using AudioTest::SWaveSpec;

// 40 ms and 100 ms of mono 22050 Hz.
constexpr int ShortFrames = 882;
constexpr int LongFrames = 2205;

// Adds a wave writer and two readers that go past the manager to the OpenAL source behind a
// handle.
class CSampleManagerOpenALTest : public AudioTest::CBackEndFixture {
protected:
    std::string Wave(const std::string& name, int frames)
    {
        SWaveSpec spec;
        spec.frames = frames;
        return WriteFile(name, MakeWave(spec));
    }

    ALint SourceInt(const CSample& sample, ALenum parameter) const
    {
        // OpenAL writes nothing when the query fails, so a wrong source name reads as 0.
        ALint value = 0;
        alGetSourcei(m_samples.GetSourceName(sample), parameter, &value);
        return value;
    }

    float SourceFloat(const CSample& sample, ALenum parameter) const
    {
        float value = 0.0f;
        alGetSourcef(m_samples.GetSourceName(sample), parameter, &value);
        return value;
    }
};

TEST_F(CSampleManagerOpenALTest, SampleReleasedBeforeItsFirstCommitGoesAtThatCommit)
{
    CSample2D sample;
    ASSERT_EQ(m_samples.Create2DSample(sample, Wave("click.wav", ShortFrames)), 0);
    // Fetched now because the handle no longer leads to the source once the sample is released.
    const ALuint source = m_samples.GetSourceName(sample);
    ASSERT_NE(source, 0u);
    EXPECT_TRUE(m_samples.SampleExists(sample));
    m_samples.PlaySample(sample, false);
    // Play and release wait for the same Commit; the pending play must not keep the sample alive.
    m_samples.ReleaseSample(sample);

    m_samples.Commit();

    EXPECT_FALSE(m_samples.SampleExists(sample));
    EXPECT_FALSE(alIsSource(source));
    // OpenAL keeps the first error until it is asked, so this also covers the calls made inside
    // Commit, such as playing a source already deleted.
    EXPECT_EQ(alGetError(), AL_NO_ERROR);
}

TEST_F(CSampleManagerOpenALTest, FinishedBufferSampleStaysFinishedOnStopAndPlaysAgainOnPlay)
{
    CSample2D sample;
    ASSERT_EQ(m_samples.Create2DSample(sample, Wave("click.wav", ShortFrames)), 0);
    m_samples.PlaySample(sample, false);
    // The device plays in real time, so the 40 ms must really pass; the default limit is two
    // seconds.
    ASSERT_TRUE(CommitUntil([&] { return m_samples.IsSampleFinished(sample); }));
    EXPECT_FALSE(m_samples.IsSamplePlaying(sample));

    // Stopping a sample that has run out must not turn "finished" into "stopped", or whoever waits
    // for the end would miss it.
    m_samples.StopSample(sample);
    m_samples.Commit();
    EXPECT_TRUE(m_samples.IsSampleFinished(sample));

    // Play clears the finished state and starts from the beginning, on the same source and without
    // creating the sample again.
    m_samples.PlaySample(sample, false);
    m_samples.Commit();
    EXPECT_TRUE(m_samples.IsSamplePlaying(sample));
    EXPECT_EQ(SourceInt(sample, AL_SOURCE_STATE), AL_PLAYING);
    ASSERT_TRUE(CommitUntil([&] { return m_samples.IsSampleFinished(sample); }));
}

TEST_F(CSampleManagerOpenALTest, PropertiesReachTheSourceAtCommitAndOnlyTheLastValueCounts)
{
    CSample3D sample;
    ASSERT_EQ(m_samples.Create3DSample(sample, Wave("shot.wav", ShortFrames)), 0);
    // The last value of each row differs from both the first and OpenAL's own default, so the test
    // notices a property that is never sent as well as one that keeps its earlier value.
    const struct {
        Audio::ESampleFloat property;
        ALenum parameter;
        float first;
        float last;
    } floats[] = {
        {Audio::ESampleFloat::Gain, AL_GAIN, 0.3f, 0.7f},
        {Audio::ESampleFloat::Pitch, AL_PITCH, 0.5f, 1.5f},
        {Audio::ESampleFloat::MaxDistance, AL_MAX_DISTANCE, 10.0f, 2500.0f},
        {Audio::ESampleFloat::ReferenceDistance, AL_REFERENCE_DISTANCE, 2.0f, 1000.0f},
        {Audio::ESampleFloat::RolloffFactor, AL_ROLLOFF_FACTOR, 0.1f, 2.5f},
        {Audio::ESampleFloat::ConeInnerAngle, AL_CONE_INNER_ANGLE, 10.0f, 90.0f},
        {Audio::ESampleFloat::ConeOuterAngle, AL_CONE_OUTER_ANGLE, 20.0f, 180.0f},
        {Audio::ESampleFloat::ConeOuterGain, AL_CONE_OUTER_GAIN, 0.9f, 0.25f},
    };
    for (const auto& f : floats) {
        // Two writes before a single Commit: the second must replace the first.
        EXPECT_EQ(m_samples.SetSampleFloat(sample, f.property, f.first), 0);
        EXPECT_EQ(m_samples.SetSampleFloat(sample, f.property, f.last), 0);
    }
    m_samples.SetSamplePosition(sample, {500.0f, 0.0f, 3.0f});
    m_samples.SetSampleVelocity(sample, {1.0f, 2.0f, 3.0f});
    m_samples.Commit();

    for (const auto& f : floats) {
        SCOPED_TRACE(f.parameter);
        // First the value the manager remembers, then the one the source really has.
        EXPECT_FLOAT_EQ(m_samples.GetSampleFloat(sample, f.property), f.last);
        EXPECT_FLOAT_EQ(SourceFloat(sample, f.parameter), f.last);
    }
    EXPECT_FLOAT_EQ(m_samples.GetSamplePitch(sample), 1.5f);
    float position[3] = {};
    alGetSourcefv(m_samples.GetSourceName(sample), AL_POSITION, position);
    EXPECT_FLOAT_EQ(position[0], 500.0f);
    EXPECT_FLOAT_EQ(position[2], 3.0f);
    // A 3D sample is placed in the world; a relative source would move along with the listener.
    EXPECT_EQ(SourceInt(sample, AL_SOURCE_RELATIVE), AL_FALSE);
}

TEST_F(CSampleManagerOpenALTest, SamplesTakeTheDefaultsOfTheirKind)
{
    // Set before the samples are created, as that is when they take their defaults.
    m_samples.SetDefaultReferenceDistance(7.0f);
    m_samples.SetDefaultGain(0.5f);
    CSample3D positioned;
    CSample2D flat;
    ASSERT_EQ(m_samples.Create3DSample(positioned, Wave("a.wav", ShortFrames)), 0);
    // Made from the same file, so the differences below come from the kind of sample alone.
    ASSERT_EQ(m_samples.Create2DSample(flat, Wave("a.wav", ShortFrames)), 0);
    m_samples.Commit();

    EXPECT_FLOAT_EQ(SourceFloat(positioned, AL_REFERENCE_DISTANCE), 7.0f);
    EXPECT_FLOAT_EQ(SourceFloat(positioned, AL_GAIN), 0.5f);
    EXPECT_EQ(SourceInt(positioned, AL_SOURCE_RELATIVE), AL_FALSE);
    EXPECT_FLOAT_EQ(SourceFloat(flat, AL_GAIN), 0.5f);
    // Relative to the listener, so a 2D sample sounds the same wherever the listener goes.
    EXPECT_EQ(SourceInt(flat, AL_SOURCE_RELATIVE), AL_TRUE);
    // A 2D sample sends only gain, pitch and position: OpenAL's own default.
    EXPECT_FLOAT_EQ(SourceFloat(flat, AL_REFERENCE_DISTANCE), 1.0f);
}

TEST_F(CSampleManagerOpenALTest, AnIdThatAddressesNothingIsHarmless)
{
    // Constructed but never passed to a Create call, so the back end has no sample under its id.
    const CSample2D unknown;
    // Kept in a table so that each action is held to the same result and a failure prints its
    // index.
    const std::function<int()> actions[] = {
        [&] { return m_samples.PlaySample(unknown, true); },
        [&] { return m_samples.StopSample(unknown); },
        [&] { return m_samples.PauseSample(unknown); },
        [&] { return m_samples.ResumeSample(unknown); },
        [&] { return m_samples.SetSampleGain(unknown, 0.5f); },
        [&] { return m_samples.SetSamplePitch(unknown, 0.5f); },
        [&] { return m_samples.SetSampleMaxDistance(unknown, 1.0f); },
        [&] { return m_samples.SetSampleReferenceDistance(unknown, 1.0f); },
        [&] { return m_samples.SetSampleRolloffFactor(unknown, 1.0f); },
        [&] { return m_samples.SetSampleConeInnerAngle(unknown, 1.0f); },
        [&] { return m_samples.SetSampleConeOuterAngle(unknown, 1.0f); },
        [&] { return m_samples.SetSampleConeOuterGain(unknown, 1.0f); },
        [&] {
            return m_samples.SetSamplePosition(unknown, {1.0f, 1.0f, 1.0f});
        },
        [&] {
            return m_samples.SetSampleVelocity(unknown, {1.0f, 1.0f, 1.0f});
        },
        [&] {
            return m_samples.SetSampleDirection(unknown, {1.0f, 1.0f, 1.0f});
        },
    };
    for (size_t i = 0; i < std::size(actions); ++i) {
        EXPECT_EQ(actions[i](), Audio::ResultUnknownSample) << "action " << i;
    }
    EXPECT_FALSE(m_samples.SampleExists(unknown));
    EXPECT_FALSE(m_samples.IsSamplePlaying(unknown));
    EXPECT_FALSE(m_samples.IsSamplePaused(unknown));
    EXPECT_FALSE(m_samples.IsSampleLooping(unknown));
    EXPECT_FALSE(m_samples.IsSampleFinished(unknown));
    // Runs over the count constants, so a property added to the enum is tested without a change
    // here.
    for (int p = 0; p < Audio::SampleFloatCount; ++p) {
        EXPECT_EQ(m_samples.GetSampleFloat(unknown, static_cast<Audio::ESampleFloat>(p)), 0.0f) << "float " << p;
    }
    for (int p = 0; p < Audio::SampleVectorCount; ++p) {
        const CVector3 v = m_samples.GetSampleVector(unknown, static_cast<Audio::ESampleVector>(p));
        EXPECT_EQ(v.x + v.y + v.z, 0.0f) << "vector " << p;
    }
    // Unlike the actions above, a release is accepted for an unknown id; the Commit that follows
    // has to pass over it.
    EXPECT_EQ(m_samples.ReleaseSample(unknown), 0);
    m_samples.Commit();
}

TEST_F(CSampleManagerOpenALTest, OneBufferServesEveryCopyOfAFileUntilTheLastIsReleased)
{
    const std::string path = Wave("engine.wav", ShortFrames);
    CSample3D first;
    CSample3D second;
    ASSERT_EQ(m_samples.Create3DSample(first, path), 0);
    ASSERT_EQ(m_samples.Create3DSample(second, path), 0);
    const Audio::SBufferEntry* entry = m_samples.FindBufferEntry(path);
    ASSERT_NE(entry, nullptr);
    // The file is loaded once, and each sample made from it adds one reference.
    EXPECT_EQ(entry->referenceCount, 2);
    // Copied out because the entry disappears with the last reference.
    const ALuint buffer = entry->buffer.Get();

    m_samples.ReleaseSample(first);
    m_samples.Commit();
    // Looked up again after the Commit instead of using the earlier pointer, whose entry may have
    // changed.
    ASSERT_NE(m_samples.FindBufferEntry(path), nullptr);
    EXPECT_EQ(m_samples.FindBufferEntry(path)->referenceCount, 1);

    m_samples.ReleaseSample(second);
    m_samples.Commit();
    EXPECT_EQ(m_samples.FindBufferEntry(path), nullptr);
    // OpenAL refuses to delete a buffer that a source still uses, so the sources must go before it
    // within the Commit.
    EXPECT_FALSE(alIsBuffer(buffer));

    CSample3D again;
    ASSERT_EQ(m_samples.Create3DSample(again, path), 0);
    ASSERT_NE(m_samples.FindBufferEntry(path), nullptr);
    // After the entry was dropped, the file is loaded anew and counting starts at one.
    EXPECT_EQ(m_samples.FindBufferEntry(path)->referenceCount, 1);
}

TEST_F(CSampleManagerOpenALTest, PauseAllAndResumeAllReachTheSourcesAtTheCommits)
{
    CSample2D sample;
    ASSERT_EQ(m_samples.Create2DSample(sample, Wave("loop.wav", LongFrames)), 0);
    // Looped, because the 100 ms of sound could otherwise run out before the states are checked.
    m_samples.PlaySample(sample, true);
    m_samples.Commit();
    ASSERT_EQ(SourceInt(sample, AL_SOURCE_STATE), AL_PLAYING);

    m_samples.PauseAll();
    // PauseAll only records the wish; the source keeps playing until this Commit.
    m_samples.Commit();
    EXPECT_TRUE(m_samples.IsSamplePaused(sample));
    EXPECT_EQ(SourceInt(sample, AL_SOURCE_STATE), AL_PAUSED);

    m_samples.ResumeAll();
    m_samples.Commit();
    EXPECT_TRUE(m_samples.IsSamplePlaying(sample));
    EXPECT_EQ(SourceInt(sample, AL_SOURCE_STATE), AL_PLAYING);
}

TEST_F(CSampleManagerOpenALTest, WavFilesLoadThroughTheFileSystemAndAreClosedAfterwards)
{
    // Core OpenAL has formats for mono and stereo at 8 or 16 bits, so the 24-bit and the
    // three-channel file are refused.
    const struct {
        const char* name;
        int bits;
        int channels;
        bool loads;
    } cases[] = {
        {"mono8.wav", 8, 1, true},
        {"stereo16.wav", 16, 2, true},
        {"deep24.wav", 24, 1, false},
        {"surround.wav", 16, 3, false},
    };
    // Counts the streams, so a loader that returns early on a bad format without closing its file
    // is noticed.
    AudioTest::CCountingResolver files;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SWaveSpec spec;
        spec.bits = c.bits;
        spec.channels = c.channels;
        const std::string path = WriteFile(c.name, MakeWave(spec));
        CSample2D sample;
        EXPECT_EQ(m_samples.Create2DSample(sample, path) == 0, c.loads);
        // After a failed creation the handle must address nothing.
        EXPECT_EQ(m_samples.SampleExists(sample), c.loads);
        EXPECT_EQ(files.OpenStreams(), 0);
        const Audio::SBufferEntry* entry = m_samples.FindBufferEntry(path);
        // A refused file must not leave an empty entry behind, since a later sample of that path
        // would share it.
        ASSERT_EQ(entry != nullptr, c.loads);
        if (entry != nullptr) {
            ALint bits = 0;
            ALint channels = 0;
            // Asks OpenAL what the buffer holds, which shows that the header was read correctly
            // and the matching format chosen.
            alGetBufferi(entry->buffer.Get(), AL_BITS, &bits);
            alGetBufferi(entry->buffer.Get(), AL_CHANNELS, &channels);
            EXPECT_EQ(bits, c.bits);
            EXPECT_EQ(channels, c.channels);
        }
    }
    CSample2D missing;
    EXPECT_NE(m_samples.Create2DSample(missing, m_folder / "missing.wav"), 0);
    // Four files from the table plus the missing one, each opened exactly once.
    EXPECT_EQ(files.Opened(), 5);
    EXPECT_EQ(files.OpenStreams(), 0);
}

TEST_F(CSampleManagerOpenALTest, ListenerAndDistanceModelReachOpenAL)
{
    // The viewing direction comes first and up second. OpenAL returns them as six floats in that
    // order, so index 2 is the direction's z and index 4 is up's y.
    EXPECT_EQ(m_samples.SetListenerOrientation({0.0f, 0.0f, 1.0f}, {0.0f, -1.0f, 0.0f}), 0);
    float orientation[6] = {};
    alGetListenerfv(AL_ORIENTATION, orientation);
    EXPECT_FLOAT_EQ(orientation[2], 1.0f);
    EXPECT_FLOAT_EQ(orientation[4], -1.0f);
    EXPECT_FLOAT_EQ(m_samples.GetListenerUp().y, -1.0f);

    EXPECT_EQ(m_samples.SetDistanceModel(3), 0);
    // No Commit comes before this query: the model is already set in OpenAL.
    EXPECT_EQ(alGetInteger(AL_DISTANCE_MODEL), AL_LINEAR_DISTANCE_CLAMPED);
    EXPECT_EQ(m_samples.GetDistanceModel(), 3);
    // The highest number accepted; the 7 below is refused and must leave 6 in force.
    EXPECT_EQ(m_samples.SetDistanceModel(6), 0);
    EXPECT_EQ(m_samples.GetDistanceModel(), 6);
    EXPECT_EQ(m_samples.SetDistanceModel(7), Audio::ResultOpenALError);
    EXPECT_EQ(m_samples.GetDistanceModel(), 6);

    EXPECT_EQ(m_samples.SetListenerPosition({960.0f, 540.0f, 0.0f}), 0);
    float position[3] = {};
    alGetListenerfv(AL_POSITION, position);
    EXPECT_FLOAT_EQ(position[0], 960.0f);
}

} // namespace
