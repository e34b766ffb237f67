/*
 * Checks streamed Ogg playback against the state of the real OpenAL source and its buffers,
 * besides what the classes report themselves. Some tests build a sample of their own with
 * MakeSample and drive Play, Apply and Refill by hand. The others go through m_samples, where
 * Commit follows PlaySample and UpdateStreams does the refilling. The expected numbers rest on two
 * buffers of 16384 bytes, each 4096 stereo frames or about 93 ms at 44100 Hz.
 */
#include "engine/audio/openal/CSampleOpenALWithStream.h"

#include "engine/audio/CAudioStreamOggVorbis.h"

#include "AudioFixtures.h"
#include "CBackEndFixture.h"

#include <AL/al.h>
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

namespace {

using Audio::CSampleStream;
using AudioTest::EncodeOgg;

class CSampleOpenALWithStreamTest : public AudioTest::CBackEndFixture {
protected:
    ALint SourceInt(const CSampleStream& sample, ALenum parameter) const
    {
        // OpenAL leaves the value alone when a query fails, so a failed query reads as 0.
        ALint value = 0;
        alGetSourcei(m_samples.GetSourceName(sample), parameter, &value);
        return value;
    }

    // A stream sample of its own, to look at its buffers.
    std::unique_ptr<Audio::CSampleOpenALWithStream> MakeSample(const std::string& path) const
    {
        auto stream = std::make_unique<Audio::CAudioStreamOggVorbis>();
        if (!stream->Open(path)) {
            return nullptr;
        }
        auto sample = std::make_unique<Audio::CSampleOpenALWithStream>();
        // Init returns 0 on success. A failure comes out as nullptr, just like a file that cannot
        // be opened, so callers assert on the result before using it.
        return sample->Init(std::move(stream)) == 0 ? std::move(sample) : nullptr;
    }
};

ALint BufferInt(ALuint buffer, ALenum parameter)
{
    ALint value = 0;
    alGetBufferi(buffer, parameter, &value);
    return value;
}

ALint SourceOf(const Audio::CSampleOpenAL& sample, ALenum parameter)
{
    ALint value = 0;
    alGetSourcei(sample.GetSourceName(), parameter, &value);
    return value;
}

TEST_F(CSampleOpenALWithStreamTest, MonoAndStereoFilesStreamInTheirFormat)
{
    for (const int channels : {1, 2}) {
        SCOPED_TRACE(channels);
        // One second is 88200 bytes in mono and 176400 in stereo. Both exceed the 32768 bytes of
        // two buffers, so each buffer must come out full.
        const auto sample = MakeSample(WriteFile("tune.ogg", EncodeOgg(channels, 44100, 44100, 440.0f)));
        ASSERT_NE(sample, nullptr);
        EXPECT_EQ(sample->GetFormat(), channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16);
        sample->Play(true);
        sample->Apply();
        EXPECT_EQ(SourceOf(*sample, AL_BUFFERS_QUEUED), 2);
        for (size_t b = 0; b < 2; ++b) {
            EXPECT_EQ(BufferInt(sample->GetBufferName(b), AL_CHANNELS), channels);
            EXPECT_EQ(BufferInt(sample->GetBufferName(b), AL_BITS), 16);
            EXPECT_EQ(BufferInt(sample->GetBufferName(b), AL_SIZE), Audio::CSampleOpenALWithStream::StagingBytes);
        }
        EXPECT_EQ(sample->Release(), 0);
    }
}

TEST_F(CSampleOpenALWithStreamTest, AShortStreamFillsOneBufferPartlyAndFinishes)
{
    // 2000 mono frames: 4000 bytes, 91 ms.
    const auto sample = MakeSample(WriteFile("short.ogg", EncodeOgg(1, 22050, 2000, 440.0f)));
    ASSERT_NE(sample, nullptr);
    sample->Play(false);
    sample->Apply();
    sample->ClearChangedFlags();
    EXPECT_EQ(SourceOf(*sample, AL_BUFFERS_QUEUED), 1);
    EXPECT_EQ(BufferInt(sample->GetBufferName(0), AL_SIZE), 4000);
    EXPECT_EQ(sample->Refill(), 0) << "the end of data stopped the filling, nothing is refilled";
    EXPECT_TRUE(sample->IsPlaying());
    // This sample was not created through m_samples, so the loop has to call Refill and Apply
    // itself.
    ASSERT_TRUE(CommitUntil([&] {
        sample->Refill();
        sample->Apply();
        return sample->IsFinished();
    }));
    EXPECT_EQ(SourceOf(*sample, AL_SOURCE_STATE), AL_STOPPED);
    sample->Release();
}

TEST_F(CSampleOpenALWithStreamTest, ResumingAStreamThatRanDryPlaysNewData)
{
    // Two and a half buffers: the third fill is the last half buffer.
    const auto sample = MakeSample(WriteFile("tune.ogg", EncodeOgg(2, 44100, 10240, 440.0f)));
    ASSERT_NE(sample, nullptr);
    const auto apply = [&] {
        sample->Apply();
        sample->ClearChangedFlags();
    };
    sample->Play(false);
    apply();
    // The wait leaves out Refill, so the source plays its two buffers and stops while the last
    // 8192 bytes are still unqueued.
    ASSERT_TRUE(CommitUntil([&] { return SourceOf(*sample, AL_SOURCE_STATE) == AL_STOPPED; }));
    sample->Pause();
    apply();
    sample->Resume();
    apply();
    EXPECT_EQ(SourceOf(*sample, AL_SOURCE_STATE), AL_PLAYING);
    // 10240 stereo frames are 40960 bytes: 16384 + 16384 + 8192. One buffer takes the rest and the
    // other keeps its old size; the sum holds whichever it is. Queueing the first two again would
    // give 32768.
    const ALint sizes = BufferInt(sample->GetBufferName(0), AL_SIZE) + BufferInt(sample->GetBufferName(1), AL_SIZE);
    EXPECT_EQ(SourceOf(*sample, AL_BUFFERS_QUEUED), 1);
    EXPECT_EQ(sizes, 16384 + 8192) << "the last half buffer is queued, not the first two again";
    sample->Release();
}

TEST_F(CSampleOpenALWithStreamTest, AStarvedStreamFinishesAndPlaysOnWithinTwoTicks)
{
    const std::string path = WriteFile("tune.ogg", EncodeOgg(2, 44100, 88200, 440.0f));
    CSampleStream sample;
    ASSERT_EQ(m_samples.CreateStreamSample(sample, path), 0);
    m_samples.PlaySample(sample, true);
    m_samples.Commit();
    // Two buffers hold 186 ms; no refills for 300 ms let the source run dry.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    m_samples.Commit();
    EXPECT_TRUE(m_samples.IsSampleFinished(sample));

    bool playing = false;
    // A restart may take one tick or two, so the loop stops at the first tick that reports
    // playing.
    for (int tick = 0; tick < 2 && !playing; ++tick) {
        m_samples.UpdateStreams();
        playing = m_samples.IsSamplePlaying(sample);
    }
    EXPECT_TRUE(playing);
    m_samples.Commit();
    EXPECT_EQ(SourceInt(sample, AL_SOURCE_STATE), AL_PLAYING);
}

TEST_F(CSampleOpenALWithStreamTest, PlayingAgainStartsFromTheBeginning)
{
    const std::string path = WriteFile("tune.ogg", EncodeOgg(2, 44100, 44100, 440.0f));
    CSampleStream sample;
    ASSERT_EQ(m_samples.CreateStreamSample(sample, path), 0);
    m_samples.PlaySample(sample, false);
    m_samples.Commit();
    m_samples.UpdateStreams();
    m_samples.StopSample(sample);
    m_samples.Commit();
    // Clears an error left by the first run, so that the check below covers the second start
    // alone.
    alGetError();

    m_samples.PlaySample(sample, false);
    m_samples.Commit();
    EXPECT_EQ(alGetError(), AL_NO_ERROR);
    EXPECT_EQ(SourceInt(sample, AL_BUFFERS_QUEUED), 2);
    EXPECT_EQ(SourceInt(sample, AL_SOURCE_STATE), AL_PLAYING);
    // A 16-bit stereo frame has 4 bytes, so the limit is 4096 frames: playback must still be
    // within the first buffer.
    EXPECT_LT(SourceInt(sample, AL_SAMPLE_OFFSET), 16384 / 4);
}

TEST_F(CSampleOpenALWithStreamTest, AStoppedStreamDecodesNoFurther)
{
    const std::string path = WriteFile("tune.ogg", EncodeOgg(2, 44100, 44100, 440.0f));
    CSampleStream sample;
    ASSERT_EQ(m_samples.CreateStreamSample(sample, path), 0);
    m_samples.PlaySample(sample, true);
    m_samples.Commit();
    m_samples.StopSample(sample);
    m_samples.Commit();
    // Refilling would have to unqueue processed buffers, which would change this count.
    ALint processedBefore = SourceInt(sample, AL_BUFFERS_PROCESSED);
    for (int tick = 0; tick < 5; ++tick) {
        m_samples.UpdateStreams();
    }
    EXPECT_EQ(SourceInt(sample, AL_BUFFERS_PROCESSED), processedBefore);
    EXPECT_FALSE(m_samples.IsSamplePlaying(sample));
}

} // namespace
