// The application: configures the engine, starts and stops the game's
// services in a fixed order, runs the frame's states (splash screens, main
// menu, loading, in game) and turns the menus' buttons into actions.
#pragma once

#include "app/CSplashQueue.h"
#include "app/CWorldView.h"
#include "engine/audio/CSample.h"
#include "engine/platform/IApplication.h"
#include "engine/rendering/CCamera.h"
#include "game/world/IListener.h"

#include <memory>
#include <string>
#include <vector>

class CEncryptedFileResolver;
class CRenderList;
class CSampleProcessor;
class CGUIBasicWindow;
class CSettings;

namespace Audio {
class CAudioManager;
}
namespace Input {
class CInputMapper;
class CMouseDevice;
}
namespace Threads {
class CTask;
}
namespace Rendering {
class CRenderer;
class CTexturedQuad;
}
namespace Korvath::Game {
class CEffect;
class CViewServices;
class CGridTile;
class CLevel;
class CPlayer;
struct SGameEvent;
}

class CGameServices;

class CKorvath : public Application::IApplication, public Korvath::Game::IListener {
public:
    enum EState : int {
        StateSplash = 0,
        StateGame = 1,
        StateGameMenu = 2,
        StateMainMenu = 3,
        StateLoading = 4,
        StateTutorial = 5
    };

    // The engine services the application draws, plays and reads input
    // with; the engine's own at Initialize, a test's before it.
    struct SServices {
        Rendering::CRenderer* renderer = nullptr;
        Audio::CAudioManager* audio = nullptr;
        Input::CInputMapper* input = nullptr;
    };

    // Starts a program with its arguments; the game's own replaces the
    // process, a test's records the call.
    using Launcher = void (*)(const std::string& program, const std::vector<std::string>& arguments);

    CKorvath();
    ~CKorvath() override;
    CKorvath(const CKorvath&) = delete;
    CKorvath& operator=(const CKorvath&) = delete;

    bool Configure(int argc, char** argv, const std::vector<Application::SDisplayMode>& modes) override;
    void Initialize() override;
    bool Shutdown() override;
    void Frame() override;
    void RequestQuit() override { m_quitRequested = true; }
    bool IsQuitting() override { return m_quitting; }
    Application::SDisplayConfig* GetDisplayConfig() override { return &m_displayConfig; }
    std::wstring GetTitle() override { return L"Dravmoor"; }
    bool HandleMessage(const Application::SWindowMessage& message) override;
    void ScaleCursor(unsigned x, unsigned y, unsigned* outX, unsigned* outY) override;

    // Camera follow of the opponent's visible actions while a game runs.
    bool OnGameEvent(Korvath::Game::SGameEvent* event) override;
    bool AfterGameEvent(Korvath::Game::SGameEvent* event) override;

    void SetState(int state);
    int GetState() const { return m_state; }
    int GetMissionId() const { return m_missionId; }
    const std::vector<Application::SDisplayMode>& GetAcceptedModes() const { return m_acceptedModes; }
    CSettings* GetSettings() const { return m_settings.get(); }
    const CWorldView& GetView() const { return m_view; }
    // Releases whatever stream the music handle holds (playing, paused,
    // stopped or failed) and plays the file looping in its place.
    void ReplaceMusic(const std::string& path);
    const Audio::CSampleStream& GetMusic() const { return m_music; }

    void UseServices(const SServices& services);
    // Leaves the running game and builds the save's game on a worker.
    void StartLoadGame(const std::string& path);
    // At exit, starts the program again from the same folder (after a
    // confirmed change of resolution).
    static void RelaunchAtExit();
    static void SetLauncher(Launcher launcher);

private:
    friend class CKorvathTestAccess;

    // Start-up and shutdown.
    void LoadSettings(const std::vector<Application::SDisplayMode>& modes);
    void SetupCameras();
    void InitializeAudio();
    void InitializeGui();
    void InitializeLoadingPictures();
    void LoadSplashScreens();
    void ReleaseSounds();

    // Frame states.
    void FrameSplash();
    void FrameMenu();
    void FrameLoading(uint32_t now);
    void FinishLoading();
    void UpdateGame(int elapsedMs);
    void RenderFrame();
    void RenderLevelPass();
    void RenderGuiPass();
    void RenderLoadingScreen();
    void DrainInput();
    bool DrainInputForEscape();
    void ApplyVolumes();
    void FadeMusicIn();
    void FadeMusic(float volume);
    void UpdateAudioListener();
    void ScrollCamera();
    void UpdateMinimap();
    void ReleaseMusic();
    void BeginDraw();
    void UseCamera(CCamera& camera);
    uint32_t GameTime() const;
    void AnnounceState() const;

    // Buttons and questions.
    bool HandleButton(uint32_t button);
    bool HandleMenuButton(uint32_t button);
    bool HandleCampaignButton(uint32_t button);
    void HandleOptionsOk();
    void HandleOptionsCancel();
    void HandleQuestionAnswer(uint32_t button);
    void StartCampaignMission();
    // The tutorial (CKorvathTutorial.cpp): its buttons, the step dialog's
    // close button and its frame step.
    bool HandleTutorialButton(uint32_t button);
    void NextTutorialStep();
    void RunTutorial(int elapsedMs);
    // The tutorial's map input: only while a phase is played, at the
    // tutorial's view offset, selecting any stack without centring.
    void HandleTutorialMapInput(const Input::CMouseDevice& mouse, const int* viewOffset);
    void SelectTutorialTile(Korvath::Game::CLevel& level, Korvath::Game::CGridTile* tile);
    // A tutorial level that was refused: back to the campaign menu with a
    // warning; false when nothing was refused.
    bool LeaveRefusedTutorial();
    void PlayClick();
    // The reports of a running game's widgets other than button commands.
    bool HandleInGameReport(const Application::SWindowMessage& message);
    // The hovered widget's tooltip; a new widget first closes the last one's.
    void ShowHoveredWidgetTooltip(const CGUIBasicWindow* widget);
    // A press or drag on the minimap at (x, y) inside it.
    void MoveViewToMinimapPoint(int x, int y, bool tellMediator);
    // The buttons of a running game; every button nobody else handled.
    bool HandleInGameButton(uint32_t button);
    void EndTurnCommand();
    void Autosave();
    // The in-game menus (CKorvathMenus.cpp): row releases and scroll reports,
    // their buttons, the purchase, the mission-end answers (4 won, 5 and 6
    // lost) and the campaign's advance.
    bool HandleMenuReport(const Application::SWindowMessage& message);
    bool HandleGameMenuButton(uint32_t button);
    void BuyOrderedUnits();
    void HandleMissionEndAnswer(int result, uint32_t button);
    void AdvanceCampaign();
    // Loading a save: the world on a worker, then on the main thread either
    // the game (with its saved camera) or, for a save that cannot be used,
    // the main menu again.
    void LoadGameTask();
    bool FinishLoadedGame();
    void PlaceLoadedCamera();
    // Map input: one hover, scroll and click step per input step.
    void DrainMapInput();
    void HandleMapInput(const Input::CMouseDevice& mouse);
    void GiveOrder(Korvath::Game::CLevel& level, Korvath::Game::CGridTile* target);
    // Also what the switch-units buttons select.
    void SelectTile(Korvath::Game::CGridTile* tile);

    // Games.
    void NewGameTask();
    void CreatePlayers();
    void StartLevel();
    void SetupGameScreen();
    void LeaveGame();
    Korvath::Game::CPlayer* Human() const;

    bool m_quitRequested = false;
    bool m_quitting = false;
    Application::SDisplayConfig m_displayConfig;
    CCamera m_worldCamera;
    CCamera m_perspectiveCamera;
    CCamera m_guiCamera;
    SServices m_services;
    std::unique_ptr<CRenderList> m_renderList;
    CWorldView m_view{m_worldCamera};
    std::unique_ptr<Korvath::Game::CPlayer> m_human;
    std::unique_ptr<Korvath::Game::CPlayer> m_enemy;
    uint32_t m_startTick;
    uint32_t m_pauseOffset = 0;
    uint32_t m_lastFrameTime = 0;
    uint32_t m_loadingShownTime = 0;
    int m_state = StateMainMenu;
    std::string m_namedLevel;
    bool m_allMissions = false;
    std::unique_ptr<CSampleProcessor> m_sampleProcessor;
    Audio::CSample2D m_clickSound;
    bool m_hasClickSound = false;
    std::unique_ptr<CEncryptedFileResolver> m_resolver;
    int m_missionId = -1;
    std::unique_ptr<CSettings> m_settings;
    std::unique_ptr<CSettings> m_settingsBackup;
    std::vector<Application::SDisplayMode> m_acceptedModes;
    Audio::CSampleStream m_music;
    bool m_hasMusic = false;
    std::unique_ptr<Threads::CTask> m_task; // the game-building task while it runs
    std::unique_ptr<Rendering::CTexturedQuad> m_creditsPicture;
    std::unique_ptr<Korvath::Game::CEffect> m_firstWait;
    std::unique_ptr<Korvath::Game::CEffect> m_secondWait;
    CSplashQueue m_splashes;
    std::unique_ptr<CGameServices> m_gameServices;
    std::unique_ptr<Korvath::Game::CViewServices> m_viewServices;
    std::string m_loadPath;
    bool m_loadingSave = false; // a load-game task runs or has just finished
    bool m_loadFailed = false;
    std::string m_loadError; // why the last load failed, for the warning
    CVector3 m_loadedCamera{0.0f, 0.0f, 0.0f};
    bool m_optionsInGame = false;
    bool m_askedResolution = false;
    bool m_listening = false;
    bool m_announceStates = false; // test-only: KV_E2E_MARKERS prints each new state
    // Tooltips: the widget of the last hover report, compared only (it may be gone).
    const void* m_hoveredWidget = nullptr;
};
