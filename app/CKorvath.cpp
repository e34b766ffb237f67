/*
 * Brings the application up and takes it down again. Configure comes first and settles the
 * settings, the display size and the file resolver; Initialize then fetches the engine's services
 * and builds cameras, audio, texts, GUI, game data and view services on them, ending in the splash
 * state. Renderer and audio manager may be null, and the steps that call them directly test for
 * that. Several objects are owned here but handed out as plain pointers, so Shutdown withdraws
 * each such pointer or destroys its user before the object goes.
 */
#include "app/CKorvath.h"

#include "app/CGameServices.h"
#include "app/CGuiMediator.h"
#include "app/CSampleProcessor.h"
#include "app/CSettings.h"
#include "app/Cameras.h"
#include "app/DisplayModeRules.h"
#include "app/SettingsStartup.h"
#include "engine/audio/CAudioManager.h"
#include "engine/audio/CAudioNode.h"
#include "engine/audio/CAudioNodeManager.h"
#include "engine/audio/CSampleManager.h"
#include "engine/core/CTask.h"
#include "engine/core/CTaskScheduler.h"
#include "engine/filesystem/CEncryptedFileResolver.h"
#include "engine/filesystem/CFileSystem.h"
#include "engine/filesystem/UserDocumentsPath.h"
#include "engine/localization/CLocalizationManager.h"
#include "engine/os/Process.h"
#include "engine/os/Random.h"
#include "engine/os/Ticks.h"
#include "engine/os/window/CWindow.h"
#include "engine/os/window/DisplayModes.h"
#include "engine/platform/CInputMapper.h"
#include "engine/platform/Engine.h"
#include "engine/rendering/CRenderList.h"
#include "engine/rendering/CRenderer.h"
#include "engine/rendering/quads/CTexturedQuad.h"
#include "game/prototypes/CPrototypeDatabase.h"
#include "game/skills/CSkillFactory.h"
#include "game/skills/CSkillTable.h"
#include "game/view/effects/CEffect.h"
#include "game/view/effects/Effects.h"
#include "game/view/services/CViewServices.h"
#include "game/view/voice/CVoiceFeedback.h"
#include "game/world/CPlayer.h"
#include "gui/core/GuiToolkit.h"
#include "gui/widgets/GuiWidgetClasses.h"

#include <cstdlib>

using Korvath::Game::Gui::GetGuiMediator;

namespace {

constexpr int VersionMinor = 4;
// Test-only, beside KV_SEED: end-to-end runs see the states on stdout.
constexpr const char* StateMarkerVariable = "KV_E2E_MARKERS";
constexpr const char* CreditsPicture = "graphics/gui/menus/Menu_Credits.jpg";
constexpr const char* ClickSound = "data/sounds/gui/Maus4.wav";
// In front of everything else the loading screen draws.
constexpr float LoadingDepth = 1000.0f;

// Drops the result, so a replacement that fails is not reported to the caller.
void ReplaceByOwnProgram(const std::string& program, const std::vector<std::string>& arguments)
{
    static_cast<void>(Os::ReplaceProcess(program, arguments));
}

// One launcher for the whole program, not one for each CKorvath object. The default makes
// RelaunchAtExit work without a call of SetLauncher.
CKorvath::Launcher g_launcher = &ReplaceByOwnProgram;

} // namespace

CKorvath::CKorvath()
    : m_startTick(Os::GetTickCount())
{}

// Defined here because destroying the unique_ptr members needs their complete types, which the
// includes above supply.
CKorvath::~CKorvath() = default;

// Ignores the command line. It has to run before Initialize, which builds on the display size, the
// accepted modes and the resolver set here.
bool CKorvath::Configure(int, char**, const std::vector<Application::SDisplayMode>& modes)
{
    // Created before everything else, and destroyed as the last step of Shutdown.
    Threads::CTaskScheduler::Create(0);
    // The state of a run is set back by hand, so that configuring the same object again starts
    // from the same values.
    m_human.reset();
    m_enemy.reset();
    m_quitRequested = false;
    m_quitting = false;
    m_displayConfig = Application::SDisplayConfig{};
    m_displayConfig.fullScreen = false;
    m_lastFrameTime = 0;
    m_loadingShownTime = 0;
    m_state = StateMainMenu;
    m_resolver = std::make_unique<CEncryptedFileResolver>(Localization::CLocalizationManager::GetInstance());
    // The file system gets a plain pointer while m_resolver keeps the ownership. Shutdown
    // therefore has to remove the resolver before deleting it.
    FileSystem::CFileSystem::GetInstance().AddResolver(m_resolver.get());
    m_acceptedModes = DisplayModeRules::AcceptModes(modes);
    // Has to come before the lines that read width and height, since it creates m_settings.
    LoadSettings(m_acceptedModes);
    m_displayConfig.width = m_settings->width;
    m_displayConfig.height = m_settings->height;
    m_displayConfig.fullScreen = true;
    m_namedLevel.clear();
    m_allMissions = false;
    // Only the presence of the variable counts, not its value: setting it to 0 switches the
    // markers on as well.
    m_announceStates = std::getenv(StateMarkerVariable) != nullptr;
    Korvath::Game::CVoiceFeedback::CreateInstance();
    // The result is dropped on purpose of the cast, so a failed load does not stop the start.
    static_cast<void>(Korvath::Game::CVoiceFeedback::GetInstance()->Load("data/feedback.xml"));
    return true;
}

void CKorvath::LoadSettings(const std::vector<Application::SDisplayMode>& modes)
{
    const std::string path = FileSystem::UserDocumentsPath("settings.dvm", "", FileSystem::UserBaseFolder, true);
    m_settings = SettingsStartup::Load(path, modes, Os::DesktopMode());
    // Starts with default values; it is not a copy of the settings just loaded.
    m_settingsBackup = std::make_unique<CSettings>();
    // The only seeding of the game's random numbers.
    Os::SRand(SettingsStartup::StartSeed());
}

// Takes the pointers as they are, null included. They are not owned here, and Shutdown does not
// delete them.
void CKorvath::UseServices(const SServices& services)
{
    m_services = services;
}

void CKorvath::Initialize()
{
    // Comes first because the steps below read m_services.
    UseServices({Application::GetRenderer(), Application::GetAudioManager(), Application::GetInputMapper()});
    // May still replace the display size, so it has to precede the view services, the loading
    // pictures and the splash screens, which all take their measures from m_displayConfig.
    SetupCameras();
    InitializeAudio();
    Localization::CLocalizationManager& language = Localization::CLocalizationManager::GetInstance();
    language.Init("de");
    if (m_services.renderer) {
        // Added before the first texts are loaded, so the renderer misses no notice that this load
        // may send.
        language.AddListener(m_services.renderer);
    }
    language.LoadTexts("loka.txt");
    InitializeGui();
    m_renderList = std::make_unique<CRenderList>();
    static_cast<void>(Korvath::Prototypes::CPrototypeDatabase::CreateInstance().Load("data/prototypes/"));
    // The loading pictures further down create their "Wait" effects by name, so the effects have
    // to be loaded by then.
    static_cast<void>(Korvath::Game::LoadEffects("data/prototypes/effects.xml"));
    Korvath::Game::CSkillFactory::Install();
    static_cast<void>(Korvath::Game::CSkillTable::CreateInstance().Load());
    m_gameServices = std::make_unique<CGameServices>(m_services.audio);
    // The map's view objects, level pictures and the effects the skills put
    // on stacks and bridges, for as long as the application runs.
    m_viewServices = std::make_unique<Korvath::Game::CViewServices>(m_services.renderer, m_displayConfig.width,
                                                                    m_displayConfig.height);
    // The skills get a plain pointer to an object owned here. Shutdown sets it back to null before
    // the view services are destroyed.
    Korvath::Game::SetSkillServices(m_viewServices.get());
    InitializeLoadingPictures();
    m_human.reset();
    m_enemy.reset();
    m_missionId = -1;
    // Replaces the main menu state set by Configure, although InitializeGui has already shown the
    // main menu. AnnounceState has to follow the change to report the new state.
    m_state = StateSplash;
    AnnounceState();
    ApplyVolumes();
    LoadSplashScreens();
    if (m_services.audio) {
        // The audio lock is held while the sample is created. Being recursive, it may be taken
        // again by the same thread further down.
        const std::lock_guard<std::recursive_mutex> guard(m_services.audio->GetLock());
        m_hasClickSound = true;
        static_cast<void>(m_services.audio->Create2DSample(m_clickSound, ClickSound));
    }
}

// With no accepted display mode the preferred size is used in place of the one from the settings.
// ScaleCursor tests the same condition, so pictures and cursor positions share one coordinate
// range; a change to one needs the same change in the other.
void CKorvath::SetupCameras()
{
    if (m_acceptedModes.empty()) {
        m_displayConfig.width = DisplayModeRules::PreferredWidth;
        m_displayConfig.height = DisplayModeRules::PreferredHeight;
    }
    Cameras::SetupWorld(m_worldCamera, m_displayConfig.width, m_displayConfig.height);
    Cameras::SetupPerspective(m_perspectiveCamera, m_displayConfig.width, m_displayConfig.height);
    Cameras::SetupGui(m_guiCamera, m_displayConfig.width, m_displayConfig.height);
    // The cameras above are set up even without a renderer, because the GUI mediator is given
    // m_guiCamera in either case.
    if (m_services.renderer) {
        m_services.renderer->SetCamera(&m_worldCamera);
    }
}

void CKorvath::InitializeAudio()
{
    // Created before the test for audio, so it exists even when there is no audio manager.
    m_sampleProcessor = std::make_unique<CSampleProcessor>();
    Audio::CAudioManager* audio = m_services.audio;
    if (audio == nullptr) {
        return;
    }
    static_cast<void>(audio->Init("data/audio.xml"));
    {
        // The inner block limits the lock to the sample manager's settings; it is released before
        // the node manager is created.
        const std::lock_guard<std::recursive_mutex> guard(audio->GetLock());
        Audio::CSampleManager* samples = audio->GetSampleManager();
        samples->SetDistanceModel(3);
        samples->SetListenerOrientation({0.0f, 0.0f, 1.0f}, {0.0f, -1.0f, 0.0f});
    }
    AudioHelper::CreateAudioNodeManager(*audio);
    // The node manager gets a plain pointer, so Shutdown destroys the node manager before the
    // processor.
    AudioHelper::GetAudioNodeManager()->SetProcessor(m_sampleProcessor.get());
}

// The widget classes are registered before the toolkit starts and windows are opened.
// GetGuiMediator is used only after CreateGuiMediator has made the object it returns.
void CKorvath::InitializeGui()
{
    RegisterGuiWidgetClasses();
    InitGui(Os::GetActiveWindow(), m_services.renderer, "Arial", "./ini/gui.ini");
    Korvath::Game::Gui::CreateGuiMediator(&m_guiCamera);
    GetGuiMediator()->ShowMainMenu(true);
    GetGuiMediator()->SetVersionLabel(VersionMinor);
}

// Without a renderer the picture and both effects stay null, so code that uses them has to test
// for that.
void CKorvath::InitializeLoadingPictures()
{
    Rendering::CRenderer* renderer = m_services.renderer;
    if (renderer == nullptr) {
        return;
    }
    m_creditsPicture = std::make_unique<Rendering::CTexturedQuad>(CreditsPicture, renderer, CVector2{0.5f, 0.5f},
                                                                  Rendering::CTexturedQuad::SGrid{1, 1}, false, true);
    // The halves are whole numbers: 1024 by 768 gives 512 and 384, and an odd width of 1365 gives
    // 682.
    m_creditsPicture->GetLocalTransform()->SetTranslation(
        {static_cast<float>(m_displayConfig.width / 2), static_cast<float>(m_displayConfig.height / 2), LoadingDepth});
    // Attached to the credits picture, so it moves along with it. The second effect stands alone
    // and stays hidden until something shows it, though it is already playing.
    m_firstWait = Korvath::Game::CreateEffect("Wait", renderer);
    if (m_firstWait) {
        m_firstWait->Play(0);
        m_creditsPicture->AddChild(m_firstWait->GetNode(), false);
    }
    m_secondWait = Korvath::Game::CreateEffect("Wait", renderer);
    if (m_secondWait) {
        m_secondWait->Play(0);
        m_secondWait->SetVisible(false);
    }
}

void CKorvath::LoadSplashScreens()
{
    m_splashes.Load("data/splash.xml", m_services.renderer, m_displayConfig.width, m_displayConfig.height);
}

// The order matters throughout: what uses an object goes before the object itself. Pictures and
// effects go first, then the running game, and only after that the services and managers they
// relied on.
bool CKorvath::Shutdown()
{
    m_splashes.Clear();
    m_firstWait.reset();
    m_secondWait.reset();
    m_creditsPicture.reset();
    // The game is left while skill services, view services, prototypes and the GUI mediator still
    // exist.
    LeaveGame();
    Korvath::Game::ClearEffects();
    Korvath::Game::SetSkillServices(nullptr);
    m_viewServices.reset();
    Korvath::Game::CSkillTable::DestroyInstance();
    AudioHelper::DestroyAudioNodeManager();
    Korvath::Prototypes::CPrototypeDatabase::DestroyInstance();
    // The mediator goes before the toolkit whose windows it works with.
    Korvath::Game::Gui::DestroyGuiMediator();
    ShutdownGui();
    ReleaseSounds();
    Korvath::Game::CVoiceFeedback::DestroyInstance();
    m_gameServices.reset();
    m_renderList.reset();
    m_sampleProcessor.reset();
    // The test lets Shutdown pass when Configure has not created a resolver or an earlier call has
    // already removed it.
    if (m_resolver) {
        FileSystem::CFileSystem::GetInstance().RemoveResolver(m_resolver.get());
        m_resolver.reset();
    }
    m_settings.reset();
    m_settingsBackup.reset();
    Threads::CTaskScheduler::Destroy();
    return true;
}

// The flag is cleared even without an audio manager, so a second call does not release the click
// sample again.
void CKorvath::ReleaseSounds()
{
    ReleaseMusic();
    if (m_hasClickSound && m_services.audio) {
        static_cast<void>(m_services.audio->ReleaseSample(m_clickSound));
    }
    m_hasClickSound = false;
}

// Maps a position in the viewport to the preferred size when SetupCameras fell back to it;
// otherwise it passes through unchanged. Half the viewport's width becomes half of PreferredWidth.
// The multiplication comes first because dividing whole numbers first would turn positions inside
// the viewport into 0. The tests for a positive size prevent a division by zero.
void CKorvath::ScaleCursor(unsigned x, unsigned y, unsigned* outX, unsigned* outY)
{
    const Rendering::CRenderer* renderer = m_services.renderer;
    if (m_acceptedModes.empty() && renderer && renderer->GetViewportWidth() > 0 && renderer->GetViewportHeight() > 0) {
        *outX = x * DisplayModeRules::PreferredWidth / static_cast<unsigned>(renderer->GetViewportWidth());
        *outY = y * DisplayModeRules::PreferredHeight / static_cast<unsigned>(renderer->GetViewportHeight());
        return;
    }
    *outX = x;
    *outY = y;
}

// The new launcher stays in force until the next call. RelaunchAtExit calls it without a test, so
// it must not be null.
void CKorvath::SetLauncher(Launcher launcher)
{
    g_launcher = launcher;
}

// The path is passed twice, as the program to start and as its first argument, where a program by
// convention finds its own name. The arguments of the current run are not handed on.
void CKorvath::RelaunchAtExit()
{
    // Started by the program's own path, whatever name it was started with.
    g_launcher(Os::OwnProgramPath, {Os::OwnProgramPath});
}
