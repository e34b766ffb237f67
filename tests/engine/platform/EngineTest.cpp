/*
 * Runs the engine from start to stop with fake services and checks the order of the calls. SetUp
 * installs factories that hand out a fake window manager, renderer and audio service, which write
 * into one global log, while the fake application keeps its own list. RunApplication drives them
 * all. The tests then compare the lists, the GL attributes requested at each window creation, and
 * what the global accessors answer during and after a run.
 */
#include "engine/platform/Engine.h"

#include "CFakeApplication.h"
#include "engine/os/gl/GlAttributes.h"
#include "engine/os/window/Video.h"
#include "engine/platform/CInputMapper.h"
#include "engine/platform/CWindowManager.h"
#include "engine/platform/EngineFactories.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Global because RunApplication makes and deletes the fakes itself: the log outlives them and can
// still take the entries of their destructors.
std::vector<std::string> log;
bool rendererInitResult = true;
int stand; // what the fake services hand out as their renderer and audio manager

// Records the calls and the GL attributes in force at each Create.
class CFakeWindowManager final : public Application::IWindowManager {
public:
    ~CFakeWindowManager() override { log.push_back("delete window manager"); }
    void SetApplication(Application::IApplication* application) override { m_application = application; }
    Application::IApplication* GetApplication() override { return m_application; }
    bool Create(const Application::SWindowParams& params) override
    {
        // Read at the moment of creation, because attributes requested later would come too late
        // for this window.
        const Os::SGlAttributes attributes = Os::RequestedGlAttributes();
        log.push_back("Create depth " + std::to_string(attributes.depthBits) + " samples " +
                      std::to_string(attributes.samples));
        m_params = params;
        return true;
    }
    const Application::SWindowParams* GetParams() const override { return &m_params; }
    bool IsActive() const override { return true; }
    void Show() override { log.push_back("Show"); }
    void Run() override { log.push_back("Run"); }
    void Destroy() override { log.push_back("Destroy"); }
    Input::CMouseDevice* GetMouse() override { return &m_mouse; }
    Input::CKeyboardDevice* GetKeyboard() override { return &m_keyboard; }
    Input::CCursorDevice* GetCursorDevice() override { return &m_cursor; }

private:
    Application::IApplication* m_application = nullptr;
    Application::SWindowParams m_params;
    // The devices are members, so their addresses hold as long as the manager does and can be
    // compared with what the input mapper reports.
    Input::CMouseDevice m_mouse;
    Input::CKeyboardDevice m_keyboard;
    Input::CCursorDeviceLinear m_cursor;
};

class CFakeRenderer final : public Application::IRendererService {
public:
    ~CFakeRenderer() override { log.push_back("delete renderer"); }
    bool Init(const Os::SDisplayConfig&) override
    {
        log.push_back("Init");
        return rendererInitResult;
    }
    void Release() override { log.push_back("Release"); }
    // Only a non-null address for the accessor checks. No renderer lies behind it, so it must not
    // be used as one; the audio manager below works the same way.
    Rendering::CRenderer* Renderer() override { return reinterpret_cast<Rendering::CRenderer*>(&stand); }
};

class CFakeAudio final : public Application::IAudioService {
public:
    // The flag shows up only in the wording of the entry, which is how a test sees that it reached
    // the factory.
    explicit CFakeAudio(bool noAudio) { log.push_back(noAudio ? "audio without sound" : "audio"); }
    ~CFakeAudio() override { log.push_back("delete audio"); }
    void PauseAll() override {}
    void ResumeAll() override {}
    void Commit() override {}
    void Shutdown() override { log.push_back("audio Shutdown"); }
    Audio::CAudioManager* Manager() override { return reinterpret_cast<Audio::CAudioManager*>(&stand); }
};

const Application::SEngineFactories fakes = {
    [] { return std::unique_ptr<Application::IWindowManager>(new CFakeWindowManager); },
    [] { return std::unique_ptr<Application::IRendererService>(new CFakeRenderer); },
    [](bool noAudio) { return std::unique_ptr<Application::IAudioService>(new CFakeAudio(noAudio)); },
};

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        log.clear();
        // One test turns this off, so it has to be set again for the next.
        rendererInitResult = true;
        Application::SetEngineFactories(fakes);
    }
    // The factories are a global setting that outlives the test, so the default ones are put back.
    void TearDown() override { Application::SetEngineFactories(Application::DefaultEngineFactories()); }

    int Run(bool noRenderer = false, bool noAudio = false)
    {
        // A writable name and a closing null, as main would receive them.
        char name[] = "korvath";
        char* argv[] = {name, nullptr};
        return Application::RunApplication(1, argv, &application, noRenderer, noAudio);
    }

    // The log from the first Create on, with the application's calls.
    std::vector<std::string> Calls() const
    {
        std::vector<std::string> calls = application.calls;
        calls.insert(calls.end(), log.begin(), log.end());
        return calls;
    }

    PlatformTest::CFakeApplication application;
};

TEST_F(EngineTest, StartsAndStopsTheServicesInOrder)
{
    // Index 1 asks for 16 depth bits. The rest of the configuration stays at its defaults, which
    // need no throw-away renderer, so the log holds a single Create.
    application.config.depthBitsIndex = 1;
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(application.calls, (std::vector<std::string>{"Configure", "Initialize", "Shutdown"}));
    // The renderer is released while its window still exists, and the audio is shut down after the
    // window is gone. No service is deleted before the last of these calls.
    EXPECT_EQ(log, (std::vector<std::string>{"Create depth 16 samples 0", "Show", "Init", "audio", "Run", "Release",
                                             "Destroy", "audio Shutdown", "delete renderer", "delete window manager",
                                             "delete audio"}));
}

TEST_F(EngineTest, MultisamplingOrNoVerticalSyncMakesAThrowAwayRendererFirst)
{
    // Either condition is enough alone: the first row wants multisampling with vertical sync on,
    // the second turns sync off without multisampling.
    const struct {
        int multisampleIndex;
        bool verticalSync;
    } cases[] = {{2, true}, {0, false}};
    for (const auto& test : cases) {
        log.clear();
        application.config.multisampleIndex = test.multisampleIndex;
        application.config.verticalSync = test.verticalSync;
        application.config.depthBitsIndex = 2;
        Run();
        // Multisample index 2 means 4 samples and depth index 2 means 24 bits, so the first row
        // expects "Create depth 24 samples 4".
        const std::string create = "Create depth 24 samples " + std::to_string(test.multisampleIndex == 2 ? 4 : 0);
        // Ten entries cover the throw-away round of six, ending in Destroy, and the real start up
        // to the audio. Both windows ask for the same attributes, and audio is made only in the
        // second round.
        const std::vector<std::string> start(log.begin(), log.begin() + 10);
        EXPECT_EQ(start, (std::vector<std::string>{create, "Show", "Init", "Release", "delete renderer", "Destroy",
                                                   create, "Show", "Init", "audio"}))
            << test.multisampleIndex;
    }
}

TEST_F(EngineTest, GlAttributesFollowTheConfigurationBeforeTheWindowIsMade)
{
    const struct {
        int depthIndex;
        int multisampleIndex;
        const char* create;
    } cases[] = {
        {0, 0, "Create depth 0 samples 0"},
        {1, 1, "Create depth 16 samples 2"},
        {2, 0, "Create depth 24 samples 0"},
        {3, 2, "Create depth 32 samples 4"},
    };
    for (const auto& test : cases) {
        log.clear();
        application.config.depthBitsIndex = test.depthIndex;
        application.config.multisampleIndex = test.multisampleIndex;
        Run(true, true);
        ASSERT_FALSE(log.empty());
        // The first entry is written inside Create, so it proves that the attributes were already
        // set by then.
        EXPECT_EQ(log[0], test.create);
    }
}

TEST_F(EngineTest, WithoutRendererTheWindowIsNeverShown)
{
    // The window is still created and destroyed, but Show, Init and Release are all left out. The
    // 16 depth bits come from the configuration's default.
    Run(true, true);
    EXPECT_EQ(log, (std::vector<std::string>{"Create depth 16 samples 0", "audio without sound", "Run", "Destroy",
                                             "audio Shutdown", "delete window manager", "delete audio"}));
}

TEST_F(EngineTest, AFailedConfigurationStartsNothing)
{
    application.configureResult = false;
    // A refused configuration still returns 0, and neither Initialize nor Shutdown follows.
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(application.calls, std::vector<std::string>{"Configure"});
    EXPECT_TRUE(log.empty());
}

TEST_F(EngineTest, TheApplicationSeesTheHeadlessDisplayMode)
{
    // The expected mode holds only without a real display, so the test makes sure of that first.
    ASSERT_TRUE(Os::IsHeadless());
    Run();
    EXPECT_EQ(application.seenModes, (std::vector<Application::SDisplayMode>{{1920, 1080, 32}}));
}

TEST_F(EngineTest, AccessorsAnswerWhileTheEngineRuns)
{
    bool checked = false;
    // Initialize is where the game caches the services.
    struct CChecking : PlatformTest::CFakeApplication {
        bool* checked = nullptr;
        // The flag is set before the checks, so the test can tell a run that never got here from
        // one whose checks passed.
        void Initialize() override
        {
            *checked = true;
            Application::IWindowManager* manager = Application::GetWindowManager();
            // The pointer is used right below, so a null has to end the method here.
            ASSERT_NE(manager, nullptr);
            EXPECT_EQ(manager->GetApplication(), this);
            ASSERT_NE(Application::GetInputMapper(), nullptr);
            EXPECT_EQ(Application::GetInputMapper()->GetKeyboard(), manager->GetKeyboard());
            EXPECT_EQ(Application::GetInputMapper()->GetMouse(), manager->GetMouse());
            EXPECT_EQ(Application::GetInputMapper()->GetCursorDevice(), manager->GetCursorDevice());
            EXPECT_NE(Application::GetRenderer(), nullptr);
            EXPECT_NE(Application::GetAudioManager(), nullptr);
            EXPECT_EQ(Application::GetApplication(), this);
        }
    } checking;
    checking.checked = &checked;
    char name[] = "korvath";
    char* argv[] = {name, nullptr};
    Application::RunApplication(1, argv, &checking, false, false);
    EXPECT_TRUE(checked);
    // The services are gone after the run and their accessors answer null. The application belongs
    // to the caller and is still reported.
    EXPECT_EQ(Application::GetRenderer(), nullptr);
    EXPECT_EQ(Application::GetWindowManager(), nullptr);
    EXPECT_EQ(Application::GetInputMapper(), nullptr);
    EXPECT_EQ(Application::GetAudioManager(), nullptr);
    EXPECT_EQ(Application::GetApplication(), &checking);
}

TEST_F(EngineTest, ARendererThatCannotStartEndsTheProcessWith255)
{
    // This style starts the test program anew for the child instead of only forking, so threads of
    // the parent cannot disturb it.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child runs this test body again from its start, so the flag is set there as well.
    rendererInitResult = false;
    struct CNeverInitialized : PlatformTest::CFakeApplication {
        // Reached only if the engine goes on after the failed start; the exit code 3 then differs
        // from the expected 255.
        void Initialize() override { std::_Exit(3); }
    } application;
    char name[] = "korvath";
    char* argv[] = {name, nullptr};
    EXPECT_EXIT(Application::RunApplication(1, argv, &application, false, false), ::testing::ExitedWithCode(255), "");
}

} // namespace
