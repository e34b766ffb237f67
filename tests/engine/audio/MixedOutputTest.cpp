// What the mixer actually produced, recorded by OpenAL's wave-file driver:
// channel volumes, distance and panning of map sounds, looping and pausing
// of music.
#include "engine/audio/CAudioManager.h"
#include "engine/audio/openal/CSampleManagerOpenAL.h"

#include "AudioFixtures.h"
#include "FreshProcess.h"
#include "tests/support/CTempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <thread>
#include <vector>

namespace {

using Audio::CAudioManager;
using AudioTest::SRecording;

constexpr int Rate = 44100;

// Record walks the cues with a single index, so they must be sorted by time: a late cue placed
// first holds back those behind it. Times count from the end of the setup, not from the start of
// the process.
struct SCue {
    int atMilliseconds;
    std::function<void(CAudioManager&)> action;
};

// Runs in a fresh process: the installation as working directory (for the
// generated sounds) and the wave driver writing into the test's folder.
class CRecorder {
public:
    CRecorder()
        : m_output(m_folder / "mixed.wav")
    {
        // Sounds such as the click in PlayClick are named by relative path, so they resolve only
        // from here.
        std::filesystem::current_path(KV_GAME_DIR);
        // Fixed rate, stereo and 16-bit samples let the tests count frames directly. Without
        // dithering, silence is exactly zero, which Silent and the muted checks need; without the
        // limiter, levels keep their ratios.
        m_folder.WriteFile("alsoft.conf", "[general]\ndrivers = wave\nfrequency = 44100\nchannels = stereo\n"
                                          "sample-type = int16\nhrtf = false\ndither = false\noutput-limiter = false\n"
                                          "[wave]\nfile = " +
                                              m_output + "\n");
        // Both variables must be set before the first device is opened. ALSOFT_DRIVERS would
        // override the driver named in the file, so it is removed.
        setenv("ALSOFT_CONF", (m_folder / "alsoft.conf").c_str(), 1);
        unsetenv("ALSOFT_DRIVERS");
    }

    std::string Write(const std::string& name, const std::string& bytes) const
    {
        m_folder.WriteFile(name, bytes);
        return m_folder / name;
    }

    // Opens a device, plays the cues at their times and closes it again.
    SRecording Record(const std::vector<SCue>& cues, int milliseconds) const
    {
        {
            // The inner scope destroys the manager before the file is read; until the device is
            // closed, the recording may be incomplete.
            CAudioManager audio(std::make_unique<Audio::CSampleManagerOpenAL>());
            EXPECT_TRUE(audio.Init(std::string(KV_SOURCE_DIR) + "/content/data/audio.xml"));
            {
                const auto lock = audio.Lock();
                Audio::CSampleManager& samples = *audio.GetSampleManager();
                samples.SetDistanceModel(3);
                // Looking along +z with -y as up puts +x on the right, which the panning test
                // relies on.
                samples.SetListenerOrientation({0.0f, 0.0f, 1.0f}, {0.0f, -1.0f, 0.0f});
            }
            const auto start = std::chrono::steady_clock::now();
            size_t next = 0;
            for (;;) {
                const int elapsed = static_cast<int>(
                    std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start)
                        .count());
                // Runs all cues that are due, in order, so a slow pass delays cues but does not
                // drop them.
                for (; next < cues.size() && cues[next].atMilliseconds <= elapsed; ++next) {
                    cues[next].action(audio);
                }
                audio.Commit();
                // Tested after the cues and the Commit, so a cue due exactly at the end still
                // takes effect.
                if (elapsed >= milliseconds) {
                    break;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
            EXPECT_TRUE(audio.Shutdown());
        }
        SRecording recording;
        EXPECT_TRUE(AudioTest::ReadRecording(m_folder.ReadFile("mixed.wav"), recording));
        EXPECT_EQ(recording.rate, Rate);
        return recording;
    }

private:
    // Must stay declared before m_output, whose initial value is built from this folder's path.
    Support::CTempFolder m_folder;
    std::string m_output;
};

// Sum of squares over both channels. It is exactly 0.0 only if each sample is zero, so the tests
// can compare it with 0.0 directly.
double Energy(const SRecording& recording)
{
    double sum = 0.0;
    for (const int16_t sample : recording.samples) {
        sum += static_cast<double>(sample) * sample;
    }
    return sum;
}

// Energy is not divided by the length, so extra silence in one recording does not shift the
// result. Half the amplitude gives a quarter of the energy, and the root of 0.25 is 0.5. The
// louder recording must not be silent; callers assert that first.
double RmsRatio(const SRecording& quieter, const SRecording& louder)
{
    return std::sqrt(Energy(quieter) / Energy(louder));
}

size_t Frames(const SRecording& recording)
{
    return recording.samples.size() / 2;
}

// Samples are interleaved, left then right: frame 3 is at indexes 6 and 7. The frame must be below
// Frames.
bool Silent(const SRecording& recording, size_t frame)
{
    return recording.samples[frame * 2] == 0 && recording.samples[frame * 2 + 1] == 0;
}

struct SRun {
    size_t first = 0;
    size_t length = 0;
};

// The longest run of silent frames between the first and the last sound.
SRun LongestSilenceInside(const SRecording& recording)
{
    // Trims the silence at both ends, which only reflects startup and the end of the run. In a
    // recording without sound the two meet and the result has length 0, so callers have to rule
    // out that case separately.
    size_t first = 0;
    size_t last = Frames(recording);
    while (first < last && Silent(recording, first)) {
        ++first;
    }
    while (last > first && Silent(recording, last - 1)) {
        --last;
    }
    SRun longest;
    SRun current;
    for (size_t frame = first; frame < last; ++frame) {
        if (!Silent(recording, frame)) {
            current.length = 0;
            continue;
        }
        if (current.length == 0) {
            current.first = frame;
        }
        // The copy grows along with the current run, so a run reaching the last frame needs no
        // extra step. Of two equally long runs the first is kept.
        if (++current.length > longest.length) {
            longest = current;
        }
    }
    return longest;
}

// Returns the number of frames when there is no sound at all, which is not a valid index.
size_t FirstSound(const SRecording& recording)
{
    size_t frame = 0;
    while (frame < Frames(recording) && Silent(recording, frame)) {
        ++frame;
    }
    return frame;
}

CVector3 X(float x)
{
    return {x, 0.0f, 0.0f};
}

// A 2D sample of the file, played once after the channel volumes are in.
SCue PlayClick(int at)
{
    // The handle is local to the action, so the sound has to play on after it is gone. The lock is
    // taken only for the direct use of the sample manager, after the manager's own call.
    return {at, [](CAudioManager& audio) {
                Audio::CSample2D click;
                audio.Create2DSample(click, "data/sounds/gui/Maus4.wav");
                const auto lock = audio.Lock();
                audio.GetSampleManager()->PlaySample(click, false);
            }};
}

TEST(MixedOutputTest, ChannelVolumesScaleWhatIsMixed)
{
    AudioTest::RunInFreshProcess([] {
        const CRecorder recorder;
        const auto volume = [](const char* channel, float value) {
            return SCue{0, [=](CAudioManager& audio) { audio.SetChannelVolume(channel, value); }};
        };
        // The volume is set at 0 ms and the click follows at 30 ms, so a Commit lies between them.
        const SRecording full = recorder.Record({volume("effects", 1.0f), PlayClick(30)}, 150);
        const SRecording half = recorder.Record({volume("effects", 0.5f), PlayClick(30)}, 150);
        const SRecording muted = recorder.Record({volume("master", 0.0f), PlayClick(30)}, 150);
        ASSERT_GT(Energy(full), 0.0);
        EXPECT_NEAR(RmsRatio(half, full), 0.5, 0.025);
        EXPECT_EQ(Energy(muted), 0.0);
    });
}

TEST(MixedOutputTest, MapSoundsPanRightAndFadeWithDistance)
{
    AudioTest::RunInFreshProcess([] {
        const CRecorder recorder;
        AudioTest::SWaveSpec spec;
        spec.frames = 2205; // 100 ms
        const std::string tone = recorder.Write("tone.wav", AudioTest::MakeWave(spec));
        // Each position gets a recording of its own, so the levels can be compared without
        // overlapping sounds.
        const auto at = [&](const CVector3& position) {
            return recorder.Record({{0,
                                     [=](CAudioManager& audio) {
                                         Audio::CSample3D sample;
                                         audio.Create3DSample(sample, tone);
                                         const auto lock = audio.Lock();
                                         Audio::CSampleManager& samples = *audio.GetSampleManager();
                                         samples.SetSampleReferenceDistance(sample, 1000.0f);
                                         samples.SetSampleMaxDistance(sample, 2500.0f);
                                         samples.SetSamplePosition(sample, position);
                                         samples.PlaySample(sample, false);
                                     }}},
                                   200);
        };
        const SRecording right = at(X(500.0f));
        const SRecording near = at(X(1000.0f));
        const SRecording middle = at(X(1750.0f));
        const SRecording far = at(X(2600.0f));
        const size_t start = FirstSound(right);
        // The window of 4410 frames is 100 ms, the whole tone. Channel 1 is the right one.
        EXPECT_GT(AudioTest::ChannelRms(right, 1, start, 4410), AudioTest::ChannelRms(right, 0, start, 4410));
        ASSERT_GT(Energy(near), 0.0);
        // The fade is linear between 1000 and 2500: (2500 - 1750) / (2500 - 1000) = 0.5. At 2600
        // the sound is past the maximum and must vanish entirely.
        EXPECT_NEAR(RmsRatio(middle, near), 0.5, 0.025);
        EXPECT_EQ(Energy(far), 0.0);
    });
}

TEST(MixedOutputTest, LoopingMusicWrapsWithoutAGap)
{
    AudioTest::RunInFreshProcess([] {
        const CRecorder recorder;
        // 0.4 s, so that three laps wrap twice in the middle of a buffer.
        const std::string tune = recorder.Write("tune.ogg", AudioTest::EncodeOgg(2, Rate, Rate * 2 / 5, 440.0f));
        const SRecording recording = recorder.Record({{0,
                                                       [&](CAudioManager& audio) {
                                                           Audio::CSampleStream music;
                                                           audio.CreateStreamSample(music, tune);
                                                           const auto lock = audio.Lock();
                                                           audio.GetSampleManager()->PlaySample(music, true);
                                                       }}},
                                                     1300);
        // A silent recording would have no inner gap and pass the next check, so sound is required
        // first.
        ASSERT_GT(Energy(recording), 0.0);
        EXPECT_LE(LongestSilenceInside(recording).length, static_cast<size_t>(Rate / 200)) << "no silence over 5 ms";
    });
}

TEST(MixedOutputTest, PauseSilencesAndResumeGoesOnWhereItStopped)
{
    AudioTest::RunInFreshProcess([] {
        const CRecorder recorder;
        // Rising from 0.1 to 0.9 over one second: a restart would fall back.
        const std::string tune = recorder.Write("rising.ogg", AudioTest::EncodeOgg(2, Rate, Rate, 440.0f, true));
        // Declared outside the cue so that the handle outlives it and lasts through the pause and
        // the resume.
        Audio::CSampleStream music;
        const auto all = [](void (Audio::CSampleManager::*change)()) {
            return [change](CAudioManager& audio) {
                const auto lock = audio.Lock();
                (audio.GetSampleManager()->*change)();
            };
        };
        const SRecording recording = recorder.Record({{0,
                                                       [&](CAudioManager& audio) {
                                                           audio.CreateStreamSample(music, tune);
                                                           const auto lock = audio.Lock();
                                                           audio.GetSampleManager()->PlaySample(music, false);
                                                       }},
                                                      {300, all(&Audio::CSampleManager::PauseAll)},
                                                      {600, all(&Audio::CSampleManager::ResumeAll)}},
                                                     1000);
        // 300 ms are 13230 frames. The limits of 11025 and 19845 frames, 250 and 450 ms, leave
        // room for the polling and the mixer's periods.
        const SRun gap = LongestSilenceInside(recording);
        // The pause lasts 300 ms; the mixer works in periods of 1024 frames.
        EXPECT_GE(gap.length, static_cast<size_t>(Rate / 4)) << "silent while paused";
        EXPECT_LE(gap.length, static_cast<size_t>(Rate * 9 / 20));
        const size_t window = Rate / 50;
        const size_t edge = 1024;
        // The offsets are unsigned, so a gap too near the start would wrap around in the
        // subtraction below.
        ASSERT_GT(gap.first, window + edge);
        const double before = std::max(AudioTest::ChannelRms(recording, 0, gap.first - window - edge, window), 1e-9);
        const double after = AudioTest::ChannelRms(recording, 0, gap.first + gap.length + edge, window);
        const double opening = AudioTest::ChannelRms(recording, 0, FirstSound(recording) + edge, window);
        // The level is about 0.34 after 300 ms. Starting over would give roughly 0.1, a ratio near
        // 0.3; running on silently during the pause would give about 0.58, a ratio near 1.7. Both
        // fall outside the tolerance.
        EXPECT_NEAR(after / before, 1.0, 0.25);
        EXPECT_GT(after, 2.0 * opening);
    });
}

} // namespace
