/*
 * Tests the Ogg Vorbis reader on files encoded on the spot: looping, format, failed opens and
 * giving files back. Samples come out as 16-bit PCM, so expected sizes are frames times channels
 * times two bytes. A counting resolver in the file system shows whether each opened file was
 * returned.
 */
#include "engine/audio/CAudioStreamOggVorbis.h"

#include "AudioFixtures.h"
#include "CCountingResolver.h"
#include "tests/support/CTempFolder.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using AudioTest::EncodeOgg;

// Everything the stream gives until its end, in pieces of the streaming size.
std::vector<char> ReadAll(Audio::CAudioStream& stream)
{
    std::vector<char> all;
    std::vector<char> piece(16384);
    for (;;) {
        const int got = stream.Read(piece.data(), static_cast<int>(piece.size()), false);
        // Both the end (0) and an error (-1) stop the loop, so an error shows up as too few bytes.
        if (got <= 0) {
            return all;
        }
        all.insert(all.end(), piece.begin(), piece.begin() + got);
    }
}

TEST(CAudioStreamOggVorbisTest, ALoopingReadWrapsWithoutGapOrRepeat)
{
    const Support::CTempFolder folder;
    folder.WriteFile("tune.ogg", EncodeOgg(2, 44100, 10000, 440.0f));
    Audio::CAudioStreamOggVorbis reference;
    ASSERT_TRUE(reference.Open(folder / "tune.ogg"));
    const std::vector<char> lap = ReadAll(reference);
    // 10000 frames of two channels at two bytes each give 40000 bytes.
    ASSERT_EQ(lap.size(), 10000u * 4) << "the encoder keeps the exact sample count";

    Audio::CAudioStreamOggVorbis looping;
    ASSERT_TRUE(looping.Open(folder / "tune.ogg"));
    std::vector<char> laps;
    std::vector<char> piece(16384);
    // Three laps are 120000 bytes, reached after eight reads. A lap is two buffers and 7232 bytes,
    // so the first wrap falls inside the third buffer.
    while (laps.size() < lap.size() * 3) {
        const int got = looping.Read(piece.data(), static_cast<int>(piece.size()), true);
        ASSERT_EQ(got, 16384) << "a looping read always fills the buffer";
        laps.insert(laps.end(), piece.begin(), piece.end());
    }
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        const auto begin = laps.begin() + static_cast<std::ptrdiff_t>(lap.size()) * round;
        EXPECT_TRUE(std::equal(lap.begin(), lap.end(), begin));
    }
}

TEST(CAudioStreamOggVorbisTest, ReportsChannelsAndRate)
{
    const Support::CTempFolder folder;
    folder.WriteFile("mono.ogg", EncodeOgg(1, 22050, 4000, 300.0f));
    Audio::CAudioStreamOggVorbis stream;
    ASSERT_TRUE(stream.Open(folder / "mono.ogg"));
    EXPECT_EQ(stream.Channels(), 1);
    EXPECT_EQ(stream.Rate(), 22050);
    EXPECT_EQ(ReadAll(stream).size(), 4000u * 2);
    // Reading has reached the end, so only a working rewind yields the same 8000 bytes again.
    EXPECT_TRUE(stream.Rewind());
    EXPECT_EQ(ReadAll(stream).size(), 4000u * 2);
}

TEST(CAudioStreamOggVorbisTest, AFailedOpenLeavesNoStreamOpen)
{
    const Support::CTempFolder folder;
    // Valid Vorbis, but with three channels, which the reader must refuse after opening the file.
    folder.WriteFile("surround.ogg", EncodeOgg(3, 44100, 2000, 440.0f));
    folder.WriteFile("text.ogg", "this is not an Ogg file at all");
    folder.WriteFile("empty.ogg", "");
    const std::string truncated = EncodeOgg(2, 44100, 2000, 440.0f);
    // Sixty bytes cannot hold the three headers a Vorbis decoder needs.
    folder.WriteFile("truncated.ogg", truncated.substr(0, 60));
    AudioTest::CCountingResolver files;
    for (const char* name : {"surround.ogg", "text.ogg", "empty.ogg", "truncated.ogg", "missing.ogg"}) {
        SCOPED_TRACE(name);
        Audio::CAudioStreamOggVorbis stream;
        EXPECT_FALSE(stream.Open(folder / name));
        EXPECT_EQ(files.OpenStreams(), 0);
        char buffer[64];
        // Even a looping read must fail at once here instead of trying to fill the buffer forever.
        EXPECT_EQ(stream.Read(buffer, sizeof(buffer), true), -1);
    }
    // The missing file counts too, because the resolver hands out a stream object whether or not
    // the open worked.
    EXPECT_EQ(files.Opened(), 5);
}

TEST(CAudioStreamOggVorbisTest, ClosingGivesTheFileBackOnce)
{
    const Support::CTempFolder folder;
    folder.WriteFile("tune.ogg", EncodeOgg(2, 44100, 2000, 440.0f));
    AudioTest::CCountingResolver files;
    {
        Audio::CAudioStreamOggVorbis stream;
        ASSERT_TRUE(stream.Open(folder / "tune.ogg"));
        EXPECT_EQ(files.OpenStreams(), 1);
        // Opening again must first give the earlier file back, so one stay open, not two.
        ASSERT_TRUE(stream.Open(folder / "tune.ogg"));
        EXPECT_EQ(files.OpenStreams(), 1);
        EXPECT_TRUE(stream.Close());
        EXPECT_EQ(files.OpenStreams(), 0);
        // Left open on purpose so that the destructor has to return it.
        ASSERT_TRUE(stream.Open(folder / "tune.ogg"));
    }
    EXPECT_EQ(files.OpenStreams(), 0);
    EXPECT_EQ(files.Opened(), 3);
}

} // namespace
