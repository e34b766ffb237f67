/*
 * Tests the audio manager in front of a stub back end that records what it is asked, in front of
 * the real OpenAL one, and with none at all. Channel tests load a file with Init and then question
 * the channel tree or look up a path; sample tests set volumes, call Commit and look at what
 * arrived at the back end. The manager owns the back end given to it, so tests that inspect the
 * stub keep a reference taken before the move. After a successful Init a second thread ticks the
 * back end, so its state is read under Lock.
 */
#include "engine/audio/CAudioManager.h"

#include "engine/audio/CAudioChannel.h"
#include "engine/audio/CAudioChannelTree.h"
#include "engine/audio/openal/CSampleManagerOpenAL.h"

#include "AudioFixtures.h"
#include "CRecordingSampleManager.h"
#include "FreshProcess.h"
#include "tests/support/CTempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace {

using Audio::CAudioChannel;
using Audio::CAudioManager;
using AudioTest::CRecordingSampleManager;

// Read from the source tree, so editing folders, parents or volumes in the shipped file can fail
// the tests that load it.
const std::string ShippedChannels = std::string(KV_SOURCE_DIR) + "/content/data/audio.xml";

// Each entry sets up one rule: "again" maps a folder that "effects" already has, "orphan" names a
// parent that does not exist, "early" one that is declared after it, "self" itself, and "silent"
// gives neither parent nor volume. The root element is channels here and audio in the files
// written further down; the loader has to take both.
const char* const TestChannels = R"(<channels>
  <channel name="effects" initial_volume="1.0" path="data/sounds"/>
  <channel name="gui" parent="effects" initial_volume="0.5" path="data/sounds/gui"/>
  <channel name="all" initial_volume="1.0" path="data"/>
  <channel name="again" initial_volume="1.0" path="data/sounds"/>
  <channel name="orphan" parent="nobody" initial_volume="0.25"/>
  <channel name="early" parent="late" initial_volume="1.0"/>
  <channel name="late" initial_volume="1.0"/>
  <channel name="silent"/>
  <channel name="self" parent="self" initial_volume="1.0"/>
</channels>)";

// Turns the lookup into a name so that a failed comparison prints two readable strings, with
// "(none)" standing for a null result.
std::string ChannelOf(const CAudioManager& audio, const std::string& path)
{
    const CAudioChannel* channel = audio.GetChannelForPath(path);
    return channel != nullptr ? channel->GetName() : "(none)";
}

TEST(CAudioManagerTest, ShippedChannelsPutEachFolderOnItsChannel)
{
    CAudioManager audio(std::make_unique<CRecordingSampleManager>());
    ASSERT_TRUE(audio.Init(ShippedChannels));
    // Speech lies below data/sounds and still gets its own channel, because the deeper folder wins
    // over the one of effects. The last two paths lie outside the sounds and music folders and
    // fall to default.
    const struct {
        const char* path;
        const char* channel;
    } cases[] = {
        {"data/sounds/gui/Maus4.wav", "effects"},
        {"data/sounds/success.wav", "effects"},
        {"data/sounds/speech/campaign/mission1.wav", "speech"},
        {"data/sounds/speech/voices/us/tank/select/select01.wav", "speech"},
        {"data/music/Dravmoor-Main-Theme.ogg", "music"},
        {"data/levels/level_1.wav", "default"},
        {"loose.wav", "default"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ChannelOf(audio, c.path), c.channel) << c.path;
    }
    for (const char* name : {"music", "effects", "speech", "default"}) {
        const CAudioChannel* channel = audio.GetChannelTree()->FindChannel(name);
        ASSERT_NE(channel, nullptr) << name;
        // The effective volume takes in the volumes up the tree, so lowering master in the shipped
        // file would show here as well.
        EXPECT_FLOAT_EQ(channel->GetEffectiveVolume(), 1.0f) << name;
        ASSERT_NE(channel->GetParent(), nullptr) << name;
        EXPECT_EQ(channel->GetParent()->GetName(), "master") << name;
    }
}

TEST(CAudioManagerTest, ChannelFileRules)
{
    const Support::CTempFolder folder;
    folder.WriteFile("audio.xml", TestChannels);
    CAudioManager audio(std::make_unique<CRecordingSampleManager>());
    ASSERT_TRUE(audio.Init(folder / "audio.xml"));
    const Audio::CAudioChannelTree& tree = *audio.GetChannelTree();

    // The deepest mapped folder wins; a folder's first mapping stays.
    EXPECT_EQ(ChannelOf(audio, "data/sounds/gui/Maus4.wav"), "gui");
    // No channel maps the speech folder here, so the search climbs to data/sounds. Both "effects"
    // and "again" claim that one, and the earlier entry keeps it.
    EXPECT_EQ(ChannelOf(audio, "data/sounds/speech/a.wav"), "effects");
    EXPECT_EQ(ChannelOf(audio, "data/levels/a.wav"), "all");
    // Outside data no folder is mapped, which leaves the default channel.
    EXPECT_EQ(ChannelOf(audio, "other/a.wav"), "default");

    // Its own 0.5 times the 1.0 of its parent "effects".
    EXPECT_FLOAT_EQ(tree.FindChannel("gui")->GetEffectiveVolume(), 0.5f);
    EXPECT_EQ(tree.FindChannel("orphan")->GetParent(), nullptr) << "an unknown parent makes a root";
    EXPECT_EQ(tree.FindChannel("early")->GetParent(), nullptr) << "parents must come earlier";
    EXPECT_EQ(tree.FindChannel("self")->GetParent(), nullptr);
    // Leaving the parent attribute out attaches a channel to master, while a parent that cannot be
    // found leaves it without one, so a change of the master volume would not reach it.
    EXPECT_EQ(tree.FindChannel("silent")->GetParent()->GetName(), "master");
    EXPECT_FLOAT_EQ(tree.FindChannel("silent")->GetVolume(), 0.0f) << "initial_volume defaults to 0";
}

TEST(CAudioManagerTest, AMissingOrBrokenChannelFileLeavesMasterAndDefault)
{
    const Support::CTempFolder folder;
    // The text stops inside a tag, so the file exists but cannot be parsed.
    folder.WriteFile("broken.xml", "<audio><channel name=\"music\"");
    for (const std::string& path : {folder / "missing.xml", folder / "broken.xml"}) {
        SCOPED_TRACE(path);
        CAudioManager audio(std::make_unique<CRecordingSampleManager>());
        // Init's result tells whether the back end came up, not whether the channels loaded: it is
        // true here without a readable file, and false further down with a good file but no back
        // end.
        ASSERT_TRUE(audio.Init(path));
        EXPECT_EQ(audio.GetChannelTree()->FindChannel("music"), nullptr);
        EXPECT_EQ(audio.GetChannelTree()->FindChannel("default")->GetParent()->GetName(), "master");
        EXPECT_EQ(ChannelOf(audio, "data/music/theme.ogg"), "default");
        // The tree has no "music" here; both calls must simply return for a name they cannot find.
        audio.SetChannelVolume("music", 0.5f);
        audio.FadeChannel("music", 0.5f, 100);
    }
}

TEST(CAudioManagerTest, SamplesAreRecordedOnTheirChannelAndForgottenAtRelease)
{
    auto recording = std::make_unique<CRecordingSampleManager>();
    // Moving the unique_ptr hands over ownership but not the object's address, so this reference
    // stays good until the manager deletes the stub.
    CRecordingSampleManager& samples = *recording;
    CAudioManager audio(std::move(recording));
    ASSERT_TRUE(audio.Init(ShippedChannels));
    // Set before the sample exists, so the sample has to pick up 0.5 from its channel when it is
    // created, not the 1.0 of the file.
    audio.SetChannelVolume("effects", 0.5f);
    audio.Commit();

    Audio::CSample2D click;
    ASSERT_EQ(audio.Create2DSample(click, "data/sounds/gui/Maus4.wav"), 0);
    ASSERT_EQ(audio.GetChannelOfSample(click), audio.GetChannelTree()->FindChannel("effects"));
    {
        const auto lock = audio.Lock();
        EXPECT_FLOAT_EQ(samples.gains[click.GetId()], 0.5f);
    }
    audio.ReleaseSample(click);
    EXPECT_EQ(audio.GetChannelOfSample(click), nullptr);

    // A handle no creator made still reaches the back end's release queue.
    const Audio::CSample2D stranger;
    audio.ReleaseSample(stranger);
    const auto lock = audio.Lock();
    // Both ids arrive in the order of the calls, without the test committing in between.
    EXPECT_EQ(samples.released, (std::vector<int>{click.GetId(), stranger.GetId()}));
}

TEST(CAudioManagerTest, TheAudioThreadTicksAndStopsQuickly)
{
    auto recording = std::make_unique<CRecordingSampleManager>();
    CRecordingSampleManager& samples = *recording;
    CAudioManager audio(std::move(recording));
    ASSERT_TRUE(audio.Init(ShippedChannels));
    Audio::CSampleStream theme;
    audio.CreateStreamSample(theme, "data/music/theme.ogg");
    audio.Commit();
    // One limit of two seconds for both waits below; polling lets a fast machine finish long
    // before it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (samples.ticks.load() < 3 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_GE(samples.ticks.load(), 3);

    // The master change reaches the stream through the thread's tick.
    audio.SetChannelVolume("master", 0.25f);
    audio.Commit();
    bool reached = false;
    while (!reached && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        // Taken after the sleep and dropped at the end of each round; holding it while sleeping
        // would keep the audio thread from making the very change awaited.
        const auto lock = audio.Lock();
        // Exact comparison works because 1.0 times 0.25 has no rounding. Until a gain is recorded,
        // the map yields 0, which does not match.
        reached = samples.gains[theme.GetId()] == 0.25f;
    }
    EXPECT_TRUE(reached);

    const auto start = std::chrono::steady_clock::now();
    // The stub is deleted in here, so "samples" must not be used after this line.
    EXPECT_TRUE(audio.Shutdown()) << "the back end was shut down and reported no error";
    // The thread must wake up when told to stop instead of sleeping out a long interval.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(25));
}

TEST(CAudioManagerTest, TheMainThreadWorksWhileTheAudioThreadTicks)
{
    // Has to run before Init opens a device.
    AudioTest::UseNullDeviceByDefault();
    const Support::CTempFolder folder;
    AudioTest::SWaveSpec spec;
    folder.WriteFile("data/sounds/click.wav", AudioTest::MakeWave(spec));
    folder.WriteFile("data/music/tune.ogg", AudioTest::EncodeOgg(2, 44100, 22050, 440.0f));
    // The lookup goes by the path a sound is opened with, so the folders are written in full, like
    // the sound paths below.
    folder.WriteFile("audio.xml", "<audio><channel name=\"effects\" initial_volume=\"1\" path=\"" + folder.Path() +
                                      "/data/sounds\"/><channel name=\"music\" initial_volume=\"1\" path=\"" +
                                      folder.Path() + "/data/music\"/></audio>");
    CAudioManager audio(std::make_unique<Audio::CSampleManagerOpenAL>());
    ASSERT_TRUE(audio.Init(folder / "audio.xml"));
    Audio::CSampleStream music;
    audio.CreateStreamSample(music, folder / "data/music/tune.ogg");
    {
        const auto lock = audio.Lock();
        audio.GetSampleManager()->PlaySample(music, true);
    }
    // A hundred short rounds make creating, playing, fading, committing and releasing overlap with
    // the ticks of the audio thread.
    for (int frame = 0; frame < 100; ++frame) {
        Audio::CSample2D click;
        audio.Create2DSample(click, folder / "data/sounds/click.wav");
        {
            const auto lock = audio.Lock();
            audio.GetSampleManager()->PlaySample(click, false);
        }
        // A new fade begins every round in the other direction, so fades are replaced again and
        // again, often while still under way.
        audio.FadeChannel("music", frame % 2 == 0 ? 0.2f : 1.0f, 30);
        // Climbs from 0.5 in the first round to 0.995 in the last, so the value differs each time
        // and stays below 1.
        audio.SetChannelVolume("effects", 0.5f + 0.005f * static_cast<float>(frame));
        audio.Commit();
        audio.ReleaseSample(click);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_EQ(audio.GetChannelOfSample(music)->GetName(), "music");
    EXPECT_TRUE(audio.Shutdown());
}

// Everything the front end does with sound, for the runs without it.
void UseEverything(CAudioManager& audio)
{
    audio.SetChannelVolume("music", 0.8f);
    audio.SetChannelVolume("effects", 0.7f);
    audio.SetChannelVolume("speech", 0.6f);
    Audio::CSample2D click;
    Audio::CSample3D shot;
    Audio::CSampleStream theme;
    audio.Create2DSample(click, "data/sounds/gui/Maus4.wav");
    audio.Create3DSample(shot, "data/sounds/effects/muzzle_gun01.wav");
    audio.CreateStreamSample(theme, "data/music/Dravmoor-Main-Theme.ogg");
    // Handles must stay distinguishable even when nothing can be played.
    EXPECT_NE(click.GetId(), shot.GetId());
    EXPECT_NE(shot.GetId(), theme.GetId());
    // Held until the function returns, across the manager's own calls below, so those must not
    // deadlock when the calling thread already has the lock.
    const auto lock = audio.Lock();
    Audio::CSampleManager& samples = *audio.GetSampleManager();
    samples.SetDistanceModel(3);
    samples.SetListenerOrientation({0.0f, 0.0f, 1.0f}, {0.0f, -1.0f, 0.0f});
    samples.SetListenerPosition({960.0f, 540.0f, 0.0f});
    samples.PlaySample(theme, true);
    // Without a working back end, a sample just started is neither playing nor known to exist.
    EXPECT_FALSE(samples.IsSamplePlaying(theme));
    EXPECT_FALSE(samples.SampleExists(click));
    audio.FadeChannel("music", 1.0f, 500);
    samples.PauseAll();
    audio.Commit();
    samples.ResumeAll();
    audio.Commit();
    audio.ReleaseSample(click);
    audio.ReleaseSample(shot);
    audio.ReleaseSample(theme);
    audio.Commit();
}

TEST(CAudioManagerTest, WithoutABackEndEverythingIsHarmless)
{
    CAudioManager audio(nullptr);
    EXPECT_FALSE(audio.Init(ShippedChannels));
    // The channels are loaded although Init returned false, so volume settings still have
    // something to act on.
    ASSERT_NE(audio.GetChannelTree()->FindChannel("music"), nullptr);
    UseEverything(audio);
    EXPECT_FALSE(audio.Shutdown());
    EXPECT_FALSE(audio.Shutdown());
    // Runs again after Shutdown, so GetSampleManager must still return an object then, since
    // UseEverything dereferences it.
    UseEverything(audio);
}

TEST(CAudioManagerTest, ABackEndThatFailsIsShutDownAndReplacedBySilence)
{
    // The stub's Init returns -1, where 0 means success.
    auto failing = std::make_unique<CRecordingSampleManager>(-1);
    // Kept for comparing addresses only; Init may have deleted the object by then.
    const Audio::CSampleManager* original = failing.get();
    CAudioManager audio(std::move(failing));
    EXPECT_FALSE(audio.Init(ShippedChannels));
    EXPECT_NE(audio.GetSampleManager(), original);
    ASSERT_NE(audio.GetSampleManager(), nullptr);
    UseEverything(audio);
    EXPECT_FALSE(audio.Shutdown());
}

TEST(CAudioManagerTest, ADeviceThatCannotOpenLeavesTheGameSilentButWhole)
{
    // Environment variables belong to the whole process, so the driver choice is made in a
    // separate one and cannot leak into other tests.
    AudioTest::RunInFreshProcess([] {
        // The wave driver refuses to open without an output file.
        setenv("ALSOFT_DRIVERS", "wave", 1);
        // A configuration file named by this variable could give the wave driver its output file,
        // and then the device would open.
        unsetenv("ALSOFT_CONF");
        CAudioManager audio(std::make_unique<Audio::CSampleManagerOpenAL>());
        EXPECT_FALSE(audio.Init(ShippedChannels));
        UseEverything(audio);
        EXPECT_FALSE(audio.Shutdown());
    });
}

} // namespace
