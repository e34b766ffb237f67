// The application object without a window: the frame states' side effects,
// the music handle, the cursor scaling and the restart's command line.
#include "app/CKorvath.h"
#include "tests/app/CKorvathTestAccess.h"
#include "app/CSettings.h"
#include "engine/audio/CAudioChannel.h"
#include "engine/audio/CAudioChannelTree.h"
#include "engine/audio/CAudioManager.h"
#include "engine/audio/CSampleManager.h"
#include "engine/audio/openal/CSampleManagerOpenAL.h"
#include "engine/os/Ticks.h"
#include "tests/support/CFixedClock.h"
#include "tests/support/CSandboxFolder.h"
#include "tests/support/render/GlFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

// Drives the application object without a window and checks what its state changes do to the frame
// time, the music and the cursor. The fixture configures it in a sandbox with a clock the tests
// advance by hand. Tests with sound lend it a local audio manager through UseServices, and take it
// back before that manager goes. The relaunch test puts a recorder in the launcher's place, and
// the cursor test runs on a GL fixture because it hands over a renderer.
const std::vector<Application::SDisplayMode> FullHd{{1920, 1080, 32}};

// The application configured in a sandbox whose Documents folder takes the
// settings; the installation folder is the working folder.
class CKorvathTest : public testing::Test {
protected:
    CKorvathTest()
    {
        // Relative paths such as data/audio.xml resolve against this folder, so it is set before
        // anything is configured or loaded.
        std::filesystem::current_path(KV_GAME_DIR);
        m_application.Configure(1, m_argv, FullHd);
    }
    // Some tests have shut the application down already, so Shutdown has to bear a second call.
    ~CKorvathTest() override { m_application.Shutdown(); }

    // The order of these members matters: clock and sandbox are made before the application and
    // destroyed after it.
    Support::CFixedClock m_clock{1000};
    Support::CSandboxFolder m_sandbox;
    char m_program[8] = "korvath";
    char* m_argv[2] = {m_program, nullptr};
    CKorvath m_application;
};

TEST_F(CKorvathTest, ConfigureWritesTheSettingsAndAsksForThem)
{
    const std::string path = m_sandbox.DocumentsPath() + "/Quillstone/Dravmoor DEMO/settings.dvm";
    // A missing file fails the test as well, since file_size throws when it is given no error code
    // to fill.
    EXPECT_EQ(std::filesystem::file_size(path), CSettings::FileSize);
    EXPECT_EQ(m_application.GetDisplayConfig()->width, 1920);
    EXPECT_EQ(m_application.GetDisplayConfig()->height, 1080);
    EXPECT_TRUE(m_application.GetDisplayConfig()->fullScreen);
    EXPECT_EQ(m_application.GetTitle(), L"Dravmoor");
}

TEST_F(CKorvathTest, SetStateRestartsTheFrameTimeAndTurnsTutorialsIntoTheirState)
{
    struct SCase {
        int missionId;
        int state;
        int expected;
    };
    // Both conditions are probed: mission 1000 keeps state 1 while 1001 turns it into 5, and 1001
    // leaves state 2 alone.
    const SCase cases[] = {{3, 1, 1}, {1000, 1, 1}, {1001, 1, 5}, {1001, 2, 2}, {-1, 3, 3}};
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.missionId);
        m_clock.Advance(250);
        CKorvathTestAccess::SetMissionId(m_application, c.missionId);
        m_application.SetState(c.state);
        EXPECT_EQ(m_application.GetState(), c.expected);
        // The expected value grows by 250 with each pass, so a frame time left over from the case
        // before would fail.
        EXPECT_EQ(CKorvathTestAccess::LastFrameTime(m_application), m_clock.Now() - 1000);
    }
}

TEST_F(CKorvathTest, MusicReplacedWhilePlayingLeavesOnlyTheLastStream)
{
    Audio::CAudioManager audio(std::make_unique<Audio::CSampleManagerOpenAL>());
    ASSERT_TRUE(audio.Init("data/audio.xml"));
    m_application.UseServices({nullptr, &audio, nullptr});
    std::vector<Audio::CSampleStream> streams;
    // Each pass enters the menu while the previous stream may still play; the handles are kept to
    // ask later which of them survived.
    for (int entry = 0; entry < 5; ++entry) {
        m_application.SetState(CKorvath::StateMainMenu);
        streams.push_back(m_application.GetMusic());
        audio.Commit();
    }
    EXPECT_TRUE(audio.GetSampleManager()->IsSamplePlaying(streams.back()));
    {
        // A stopped stream is released as well.
        const auto lock = audio.Lock();
        // The sample manager is used directly here, so the audio lock is held; the inner block
        // gives it back before ReplaceMusic runs.
        audio.GetSampleManager()->StopSample(streams.back());
    }
    // The first replacement meets the stopped stream, the second the one just made, with no Commit
    // in between.
    for (int replaced = 0; replaced < 2; ++replaced) {
        m_application.ReplaceMusic("data/music/Dravmoor-Main-Theme.ogg");
        streams.push_back(m_application.GetMusic());
    }
    audio.Commit();
    for (std::size_t index = 0; index < streams.size(); ++index) {
        SCOPED_TRACE(index);
        // Seven handles were collected, five from the menu and two replacements; only the one at
        // index 6 may still exist.
        EXPECT_EQ(audio.GetSampleManager()->SampleExists(streams[index]), index + 1 == streams.size());
    }
    // The manager is a local that dies before the fixture's destructor shuts the application down
    // again, so the application must let go of it here.
    m_application.Shutdown();
    m_application.UseServices({});
    EXPECT_TRUE(audio.Shutdown());
}

TEST_F(CKorvathTest, MusicFadesBackOnlyInTheMenuStates)
{
    Audio::CAudioManager audio(std::make_unique<Audio::CSampleManagerOpenAL>());
    ASSERT_TRUE(audio.Init("data/audio.xml"));
    m_application.UseServices({nullptr, &audio, nullptr});
    const Audio::CAudioChannel* music = audio.GetChannelTree()->FindChannel("music");
    ASSERT_NE(music, nullptr);
    struct SCase {
        int state;
        bool fades;
    };
    for (const SCase c : {SCase{CKorvath::StateMainMenu, true}, SCase{CKorvath::StateGameMenu, true},
                          SCase{CKorvath::StateGame, false}, SCase{CKorvath::StateLoading, false}}) {
        SCOPED_TRACE(c.state);
        // The cases share one application and one channel, so the volume a former case faded up is
        // taken back first.
        audio.SetChannelVolume("music", 0.0f);
        audio.Commit();
        m_application.SetState(c.state);
        m_application.Frame();
        // The fade must be complete after these 600 ticks, as the full volume from the settings is
        // expected and not a part of it.
        m_clock.Advance(600);
        audio.GetChannelTree()->Update(Os::GetTickCount());
        EXPECT_FLOAT_EQ(music->GetVolume(), c.fades ? m_application.GetSettings()->musicVolume : 0.0f);
    }
    m_application.Shutdown();
    m_application.UseServices({});
    EXPECT_TRUE(audio.Shutdown());
}

// The recorder is a plain function without a context argument, so it leaves what it was given in
// this global.
std::vector<std::string> g_launched;

void RecordLaunch(const std::string& program, const std::vector<std::string>& arguments)
{
    g_launched = arguments;
    // The program goes in front: entry 0 is the file to start, and the argument list follows from
    // entry 1.
    g_launched.insert(g_launched.begin(), program);
}

TEST(CKorvathRelaunchTest, StartsTheProgramByItsOwnPathWithoutArguments)
{
    CKorvath::SetLauncher(&RecordLaunch);
    CKorvath::RelaunchAtExit();
    // The second entry is the argument list's only one, the program's own name by convention; on
    // Linux this path leads to the running executable.
    const std::vector<std::string> expected{"/proc/self/exe", "/proc/self/exe"};
    EXPECT_EQ(g_launched, expected);
}

class CKorvathCursorTest : public Support::GlFixture {};

TEST_F(CKorvathCursorTest, CursorIsScaledOnlyWithoutAcceptedModes)
{
    Support::CSandboxFolder sandbox;
    char program[8] = "korvath";
    char* argv[2] = {program, nullptr};
    struct SCase {
        const char* name;
        std::vector<Application::SDisplayMode> modes;
        unsigned expectX;
        unsigned expectY;
    };
    // Without an accepted mode each axis has its own factor: 128 becomes 960, times 7.5, and 64
    // becomes 540, times 8.4375.
    const SCase cases[] = {
        {"accepted mode", FullHd, 128, 64},
        {"no accepted mode", {{1024, 768, 32}}, 960, 540},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The modes are handed over in Configure, so each case needs an application of its own.
        CKorvath application;
        application.Configure(1, argv, c.modes);
        UsePixelCamera(true);
        application.UseServices({m_renderer.get(), nullptr, nullptr});
        unsigned x = 0;
        unsigned y = 0;
        application.ScaleCursor(128, 64, &x, &y);
        EXPECT_EQ(x, c.expectX);
        EXPECT_EQ(y, c.expectY);
        application.Shutdown();
    }
}

} // namespace
