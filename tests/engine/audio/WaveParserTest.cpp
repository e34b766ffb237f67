/*
 * Builds small wave files in memory, passes their bytes to Audio::ParseWave and checks either the
 * parsed fields or the exact refusal text. One table varies the default spec that goes into
 * MakeWave; the other cuts short or overwrites a finished default file. Because refusal texts
 * carry sizes and chunk offsets, a change to the parser's wording or to the layout MakeWave writes
 * also means changing these tables.
 */
#include "engine/audio/WaveParser.h"

#include "AudioFixtures.h"

#include <gtest/gtest.h>

namespace {

using AudioTest::MakeWave;
using AudioTest::SWaveSpec;

struct SWaveCase {
    const char* name;
    SWaveSpec spec;
    bool accepted;
    int bits;
    int channels;
    size_t dataSize;   // when accepted
    const char* error; // when refused
};

// Starts from the default spec, so a case states only its differences. The parameter is a plain
// function pointer, so the lambdas passed in cannot capture anything.
SWaveSpec With(void (*change)(SWaveSpec&))
{
    SWaveSpec spec;
    change(spec);
    return spec;
}

// The default 200 data bytes are 100 frames of 2 bytes, hence 100 for 8-bit mono and 400 for
// 16-bit stereo. Offsets in the errors count from the start of the file: the format chunk follows
// the 12-byte RIFF header, and the data chunk follows at 12 + 8 + 16 = 36.
const SWaveCase WaveCases[] = {
    {"canonical 16-bit mono", SWaveSpec{}, true, 16, 1, 200, ""},
    {"8-bit mono", With([](SWaveSpec& s) { s.bits = 8; }), true, 8, 1, 100, ""},
    {"16-bit stereo", With([](SWaveSpec& s) { s.channels = 2; }), true, 16, 2, 400, ""},
    {"identifiers in other case", With([](SWaveSpec& s) {
         s.upperCaseIds = true;
         s.lowerCaseRiff = true;
     }),
     true, 16, 1, 200, ""},
    {"18-byte format", With([](SWaveSpec& s) { s.fmtBytes = 18; }), true, 16, 1, 200, ""},
    {"40-byte extensible PCM", With([](SWaveSpec& s) {
         s.fmtBytes = 40;
         s.channels = 2;
     }),
     true, 16, 2, 400, ""},
    {"odd LIST chunk before the data", With([](SWaveSpec& s) { s.oddListBeforeData = true; }), true, 16, 1, 200, ""},
    {"partial last frame dropped", With([](SWaveSpec& s) {
         // A 16-bit stereo frame takes 4 bytes, so 402 bytes hold 100 whole frames and half of
         // another; the reported size is 400.
         s.channels = 2;
         s.extraDataBytes = 2;
     }),
     true, 16, 2, 400, ""},
    {"extensible float", With([](SWaveSpec& s) {
         s.fmtBytes = 40;
         s.subFormat = 3;
     }),
     false, 0, 0, 0, "extensible format without the PCM sub-format at offset 12"},
    {"24-bit", With([](SWaveSpec& s) { s.bits = 24; }), false, 0, 0, 0, "24 bits per sample (8 or 16 only)"},
    {"float tag", With([](SWaveSpec& s) {
         s.tag = 3;
         s.bits = 16;
     }),
     false, 0, 0, 0, "format tag 3 is not PCM"},
    {"ADPCM tag", With([](SWaveSpec& s) { s.tag = 2; }), false, 0, 0, 0, "format tag 2 is not PCM"},
    {"three channels", With([](SWaveSpec& s) { s.channels = 3; }), false, 0, 0, 0, "3 channels (1 or 2 only)"},
    {"12-byte format", With([](SWaveSpec& s) { s.fmtBytes = 12; }), false, 0, 0, 0,
     "format chunk of 12 bytes at offset 12"},
    {"data past the end", With([](SWaveSpec& s) { s.declaredDataExtra = 1000; }), false, 0, 0, 0,
     "chunk of 1200 bytes runs past the end at offset 36"},
};

TEST(WaveParserTest, AcceptsPlayablePcmAndRefusesTheRestWithTheReason)
{
    for (const SWaveCase& c : WaveCases) {
        SCOPED_TRACE(c.name);
        const std::string bytes = MakeWave(c.spec);
        const Audio::SWaveResult result =
            Audio::ParseWave(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
        // A wrong verdict ends the whole test here, because the checks below depend on which way
        // the parse went.
        ASSERT_EQ(result.ok, c.accepted) << result.error;
        if (c.accepted) {
            EXPECT_EQ(result.wave.bitsPerSample, c.bits);
            EXPECT_EQ(result.wave.channels, c.channels);
            EXPECT_EQ(result.wave.sampleRate, c.spec.rate);
            EXPECT_EQ(result.wave.dataSize, c.dataSize);
            EXPECT_LE(result.wave.dataOffset + result.wave.dataSize, bytes.size());
        } else {
            EXPECT_EQ(result.error, c.error);
        }
    }
}

TEST(WaveParserTest, RefusesFilesWithoutTheNeededChunks)
{
    // The cuts below follow this file's layout: 12 bytes of RIFF header, 24 of format chunk, then
    // the data chunk. Cutting at 40 leaves 4 of the 8 bytes of the data chunk's header, which
    // counts as no data chunk.
    const std::string wave = MakeWave(SWaveSpec{});
    const struct {
        const char* name;
        std::string bytes;
        const char* error;
    } cases[] = {
        {"not RIFF", "RIFX" + wave.substr(4), "not a RIFF/WAVE file"},
        {"shorter than the header", wave.substr(0, 10), "not a RIFF/WAVE file"},
        {"header only", wave.substr(0, 12), "no format chunk"},
        {"no data chunk", wave.substr(0, 36), "no data chunk"},
        {"chunk header cut short", wave.substr(0, 40), "no data chunk"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Audio::SWaveResult result =
            Audio::ParseWave(reinterpret_cast<const unsigned char*>(c.bytes.data()), c.bytes.size());
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.error, c.error);
    }
}

} // namespace
