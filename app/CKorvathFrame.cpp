// The frame's states, the drawing passes, the music and the audio listener.
#include "app/CKorvath.h"

#include "app/CGuiMediator.h"
#include "app/CSettings.h"
#include "app/ISplashScreen.h"
#include "engine/audio/CAudioChannel.h"
#include "engine/audio/CAudioChannelTree.h"
#include "engine/audio/CAudioManager.h"
#include "engine/audio/CAudioNodeManager.h"
#include "engine/audio/CSampleManager.h"
#include "engine/core/CTask.h"
#include "engine/os/Ticks.h"
#include "engine/platform/CInputMapper.h"
#include "engine/platform/CKeyboardDevice.h"
#include "engine/platform/CMouseDevice.h"
#include "engine/rendering/CRenderList.h"
#include "engine/rendering/CRenderer.h"
#include "engine/rendering/quads/CTexturedQuad.h"
#include "game/view/effects/CEffect.h"
#include "game/world/CGameWorld.h"
#include "game/world/level/CLevel.h"
#include "game/world/level/ILevelPresentation.h"
#include "gui/core/CGUIDrawHelper.h"
#include "gui/core/GuiTooltip.h"
#include "gui/core/GuiWindowStack.h"
#include "gui/core/SGUIState.h"

#include <algorithm>
#include <cstdio>
#include <string>

using Korvath::Game::CGameWorld;
using Korvath::Game::Gui::GetGuiMediator;

namespace {

// Runs the program one frame at a time: Frame measures the elapsed game time, updates the
// interface, lets m_state choose the update and drawing steps, and finishes with the audio
// listener. The drawing steps share a pattern of clearing, drawing the world, clearing depth,
// drawing the interface over it and swapping buffers. SetState changes the state together with the
// music and restarts the frame clock. Renderer, audio and input may each be null, in which case
// their steps are skipped while the rest of the frame still runs.
constexpr const char* MainTheme = "data/music/Dravmoor-Main-Theme.ogg";
constexpr uint32_t LoadingTipInterval = 15000; // ms of game time
constexpr int EscapeScanCode = 1;
constexpr int KeyLeft = 75;
constexpr int KeyRight = 77;
constexpr int KeyDown = 80;
constexpr int KeyUp = 72;
constexpr uint32_t MusicFadeTime = 500; // ms
constexpr int WaitStep = 10;            // ms the waiting animations advance per frame

// Counted and summed only; nothing shows or writes them.
struct STimingRecord {
    std::string name;
    int count = 0;
    int totalMs = 0;
    int maximumMs = 0;

    // Leaves count alone: callers raise it when a measurement starts, so a frame that returns
    // early is counted without adding time.
    void Add(uint32_t milliseconds)
    {
        totalMs += static_cast<int>(milliseconds);
        maximumMs = std::max(maximumMs, static_cast<int>(milliseconds));
    }
};

STimingRecord g_update{"Update"};
STimingRecord g_rendering{"Rendering"};

} // namespace

uint32_t CKorvath::GameTime() const
{
    // Unsigned subtraction stays right when the tick counter wraps: with a start of 4294967000, a
    // current tick of 200 and no pause offset, the result is 496 ms.
    return Os::GetTickCount() - m_startTick - m_pauseOffset;
}

void CKorvath::Frame()
{
    ++g_update.count;
    const uint32_t frameStart = Os::GetTickCount();
    // A request takes effect at the start of the following frame, which still runs to its end.
    if (m_quitRequested) {
        m_quitting = true;
    }
    const uint32_t now = GameTime();
    const uint32_t elapsed = now - m_lastFrameTime;
    m_lastFrameTime = now;
    // Has to precede UpdateGui, so that the interface advances by this frame's time and not the
    // last one's.
    SetGuiFrameTime(elapsed);
    static_cast<void>(UpdateGui());
    switch (m_state) {
    case StateSplash:
        if (!m_splashes.Advance(DrainInputForEscape())) {
            // The last splash screen ended: the main menu, without the
            // audio step of this frame.
            SetState(StateMainMenu);
            return;
        }
        FrameSplash();
        break;
    case StateGame:
        UpdateGame(static_cast<int>(elapsed));
        RenderFrame();
        UpdateMinimap();
        break;
    case StateGameMenu:
    case StateMainMenu: FrameMenu(); break;
    case StateLoading: FrameLoading(now); break;
    case StateTutorial:
        RunTutorial(static_cast<int>(elapsed));
        RenderFrame();
        // The tutorial scrolls after drawing, so a moved view shows in the next frame; the minimap
        // below already gets the new offset.
        ScrollCamera();
        UpdateMinimap();
        break;
    default: break;
    }
    UpdateAudioListener();
    g_update.Add(Os::GetTickCount() - frameStart);
}

void CKorvath::SetState(int state)
{
    // Restarts the frame clock, so time spent before the change, say 3000 ms of blocking work,
    // does not reach the new state as one large step.
    m_lastFrameTime = GameTime();
    m_state = state;
    // Every change of state ends the current music, even a change to the same state; the main menu
    // then starts its theme from the beginning.
    ReleaseMusic();
    // Callers ask for StateGame in both cases. Mission 1001 becomes StateTutorial here, while 1000
    // stays an ordinary game.
    if (state == StateGame && m_missionId > 1000) {
        m_state = StateTutorial;
    }
    if (state == StateMainMenu) {
        ReplaceMusic(MainTheme);
    }
    if (state == StateLoading && GetGuiMediator()) {
        GetGuiMediator()->ShowLoadingMenu(true);
    }
    AnnounceState();
}

void CKorvath::AnnounceState() const
{
    if (m_announceStates) {
        std::printf("state %d\n", m_state);
        // Output to a pipe is usually buffered, so without the flush a waiting reader would see
        // the state late.
        std::fflush(stdout);
    }
}

void CKorvath::FrameSplash()
{
    // Input is drained before the renderer check, so it does not pile up when nothing can be
    // drawn.
    DrainInput();
    if (m_services.renderer == nullptr || m_splashes.Front() == nullptr) {
        return;
    }
    BeginDraw();
    UseCamera(m_worldCamera);
    m_renderList->Build(m_splashes.Front()->GetNode());
    m_services.renderer->DrawRenderList(*m_renderList);
    m_services.renderer->SwapBuffers();
}

void CKorvath::FrameMenu()
{
    FadeMusicIn();
    DrainInput();
    if (m_services.renderer == nullptr) {
        return;
    }
    BeginDraw();
    // The level is drawn behind the in-game menu but its world is not updated here, so the game
    // stands still.
    if (m_state == StateGameMenu) {
        UseCamera(m_worldCamera);
        RenderLevelPass();
    }
    // Without this the level's depth values could hide parts of the interface.
    m_services.renderer->ClearDepth();
    UseCamera(m_guiCamera);
    RenderGuiPass();
    m_services.renderer->SwapBuffers();
}

void CKorvath::FrameLoading(uint32_t now)
{
    // The comparison is strict: a menu last shown at 2000 ms is renewed at 17001 ms at the
    // earliest.
    if (now - m_loadingShownTime > LoadingTipInterval && GetGuiMediator()) {
        GetGuiMediator()->ShowLoadingMenu(true);
        m_loadingShownTime = now;
    }
    if (m_services.renderer) {
        BeginDraw();
        UseCamera(m_guiCamera);
        RenderLoadingScreen();
        m_services.renderer->SwapBuffers();
    }
    // A wait of 0 only polls, so the loading screen keeps moving. The sleep leaves processor time
    // to the worker and slows this otherwise idle loop.
    if (m_task == nullptr || !m_task->WaitDone(0)) {
        Os::Sleep(10);
        return;
    }
    // Reached on the main thread only after the task is done, so finishing does not run alongside
    // the building of the game.
    FinishLoading();
}

void CKorvath::UpdateGame(int elapsedMs)
{
    // Input comes before the world's update, so an order given in this frame is already part of
    // it.
    DrainMapInput();
    if (CGameWorld* world = CGameWorld::GetInstance()) {
        world->Update(elapsedMs, m_settings->showMissionTargets);
    }
    if (m_secondWait && m_secondWait->IsVisible()) {
        // A fixed step per frame, not elapsed time: 60 frames advance the animation by 600 ms
        // however long they took.
        static_cast<void>(m_secondWait->Update(WaitStep));
    }
}

// Expects a renderer; callers test for one first, as they do for UseCamera.
void CKorvath::BeginDraw()
{
    m_services.renderer->ResetDrawCount();
    m_services.renderer->Clear();
}

void CKorvath::UseCamera(CCamera& camera)
{
    m_services.renderer->SetCamera(&camera);
    m_services.renderer->ApplyCamera();
}

void CKorvath::RenderFrame()
{
    // Returning before the counter rises keeps the count and the summed times in step.
    if (m_services.renderer == nullptr) {
        return;
    }
    ++g_rendering.count;
    const uint32_t start = Os::GetTickCount();
    BeginDraw();
    UseCamera(m_worldCamera);
    RenderLevelPass();
    m_services.renderer->ClearDepth();
    UseCamera(m_guiCamera);
    RenderGuiPass();
    m_services.renderer->SwapBuffers();
    g_rendering.Add(Os::GetTickCount() - start);
}

void CKorvath::RenderLevelPass()
{
    // Both the world and its level can be missing, for example when no game has been built; the
    // pass then draws nothing.
    const CGameWorld* world = CGameWorld::GetInstance();
    if (world && world->GetLevel()) {
        world->GetLevel()->Render(*m_services.renderer);
    }
}

void CKorvath::RenderGuiPass()
{
    // The interface has to be rendered first, as the list is then built from the draw helper's
    // node tree. The passes share m_renderList, so each draws it right after building it.
    RenderGui();
    if (const CGUIDrawHelper* helper = GetGuiState().drawHelper.get()) {
        m_renderList->Build(helper->GetRootNode());
        m_services.renderer->DrawRenderList(*m_renderList);
    }
}

void CKorvath::RenderLoadingScreen()
{
    if (m_firstWait) {
        static_cast<void>(m_firstWait->Update(WaitStep));
    }
    if (m_creditsPicture) {
        m_renderList->Build(m_creditsPicture.get());
        m_services.renderer->DrawRenderList(*m_renderList);
    }
    // The picture is the background; clearing its depth keeps the loading menu in front.
    m_services.renderer->ClearDepth();
    UseCamera(m_guiCamera);
    RenderGuiLoadingMenu();
    if (const CGUIDrawHelper* helper = GetGuiState().drawHelper.get()) {
        m_renderList->Build(helper->GetRootNode());
        m_services.renderer->DrawRenderList(*m_renderList);
    }
}

void CKorvath::DrainInput()
{
    if (Input::CInputMapper* input = m_services.input) {
        // Repeats until nothing is pending, because one update need not empty the queue. No key or
        // mouse state is read here, so the input has no effect on the application.
        while (input->HasPendingInput()) {
            static_cast<void>(input->Update());
        }
    }
}

bool CKorvath::DrainInputForEscape()
{
    bool escape = false;
    Input::CInputMapper* input = m_services.input;
    if (input == nullptr) {
        return false;
    }
    while (input->HasPendingInput()) {
        static_cast<void>(input->Update());
        if (const Input::CKeyboardDevice* keyboard = input->GetKeyboard()) {
            const std::vector<unsigned>& released = keyboard->GetReleasedKeys();
            // Checked after each update and kept once true, so a release seen in an early step is
            // not lost when later steps follow.
            escape = escape || std::find(released.begin(), released.end(), EscapeScanCode) != released.end();
        }
    }
    return escape;
}

void CKorvath::ApplyVolumes()
{
    if (Audio::CAudioManager* audio = m_services.audio) {
        audio->SetChannelVolume("music", m_settings->musicVolume);
        audio->SetChannelVolume("effects", m_settings->effectsVolume);
        audio->SetChannelVolume("speech", m_settings->speechVolume);
    }
}

void CKorvath::FadeMusic(float volume)
{
    if (m_services.audio) {
        m_services.audio->FadeChannel("music", volume, MusicFadeTime);
    }
}

void CKorvath::FadeMusicIn()
{
    Audio::CAudioManager* audio = m_services.audio;
    if (audio == nullptr) {
        return;
    }
    const Audio::CAudioChannel* music = audio->GetChannelTree()->FindChannel("music");
    const bool speaking = GetGuiMediator() && GetGuiMediator()->IsMissionSpeechPlaying();
    // Runs in each menu frame, so it brings the music back by itself: lowered to 0.08 for a
    // speech, it fades to a setting of 0.8 once the speech has ended.
    if (music && music->GetEffectiveVolume() < m_settings->musicVolume && !speaking) {
        FadeMusic(m_settings->musicVolume);
    }
}

void CKorvath::ReleaseMusic()
{
    Audio::CAudioManager* audio = m_services.audio;
    // The flag makes repeated calls harmless: a second one finds no music to release.
    if (!m_hasMusic || audio == nullptr) {
        return;
    }
    // The lock covers both stopping and releasing, so no other holder of it can meet the stream
    // between the two.
    const std::lock_guard<std::recursive_mutex> guard(audio->GetLock());
    audio->GetSampleManager()->StopSample(m_music);
    static_cast<void>(audio->ReleaseSample(m_music));
    m_hasMusic = false;
}

void CKorvath::ReplaceMusic(const std::string& path)
{
    ReleaseMusic();
    Audio::CAudioManager* audio = m_services.audio;
    if (audio == nullptr) {
        return;
    }
    const std::lock_guard<std::recursive_mutex> guard(audio->GetLock());
    static_cast<void>(audio->CreateStreamSample(m_music, path));
    // Set whatever the creation returned, so the next ReleaseMusic also clears a handle whose file
    // could not be opened.
    m_hasMusic = true;
    audio->GetSampleManager()->PlaySample(m_music, true);
}

void CKorvath::UpdateAudioListener()
{
    Audio::CAudioManager* audio = m_services.audio;
    if (audio == nullptr) {
        return;
    }
    if (AudioHelper::CAudioNodeManager* nodes = AudioHelper::GetAudioNodeManager()) {
        nodes->Update();
    }
    audio->Commit();
    const std::lock_guard<std::recursive_mutex> guard(audio->GetLock());
    // The listener sits at the middle of the visible part of the world: a width of 1280 and an
    // offset of 300 give x = 640 + 300 = 940.
    audio->GetSampleManager()->SetListenerPosition(
        {static_cast<float>(m_displayConfig.width / 2 + m_view.GetOffsetX()),
         static_cast<float>(m_displayConfig.height / 2 + m_view.GetOffsetY()), 0.0f});
}

void CKorvath::ScrollCamera()
{
    // Initialised on the first call, which therefore scrolls by almost nothing.
    static uint32_t last = Os::GetTickCount();
    const uint32_t now = Os::GetTickCount();
    // Integer division cuts the fraction: at a speed of 600, 16 ms would give 9, not 9.6.
    const int step = static_cast<int>((now - last) * CWorldView::ScrollSpeed / 1000);
    // Stored before the device checks, so time without a mouse or keyboard does not add up to a
    // jump later.
    last = now;
    Input::CInputMapper* input = m_services.input;
    if (input == nullptr || input->GetMouse() == nullptr || input->GetKeyboard() == nullptr) {
        return;
    }
    const Input::CKeyboardDevice& keys = *input->GetKeyboard();
    CWorldView::SScrollInput scroll;
    scroll.cursorX = input->GetMouse()->CursorX();
    scroll.cursorY = input->GetMouse()->CursorY();
    scroll.guiTookMessage = GetGuiState().taken;
    scroll.keyLeft = keys.IsKeyDown(KeyLeft) != 0;
    scroll.keyRight = keys.IsKeyDown(KeyRight) != 0;
    scroll.keyDown = keys.IsKeyDown(KeyDown) != 0;
    scroll.keyUp = keys.IsKeyDown(KeyUp) != 0;
    m_view.Scroll(scroll, step);
    if (GetGuiMediator()) {
        // Passed on after scrolling, so the mediator works with the view's current offset.
        GetGuiMediator()->SetViewOffset(m_view.GetOffsetX(), m_view.GetOffsetY());
    }
}

void CKorvath::UpdateMinimap()
{
    const CGameWorld* world = CGameWorld::GetInstance();
    // A level can exist without a presentation, so each link is tested before the minimap is
    // reached through it.
    if (world == nullptr || world->GetLevel() == nullptr || world->GetLevel()->GetPresentation() == nullptr) {
        return;
    }
    const int offset[2] = {m_view.GetOffsetX(), m_view.GetOffsetY()};
    world->GetLevel()->GetPresentation()->UpdateMinimap(offset, m_settings->showMissionTargets);
}
