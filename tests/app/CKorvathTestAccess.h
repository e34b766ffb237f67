// The one seam through which the application's tests reach its private
// state: the mission, the frame time and the game's build in steps.
#pragma once

#include "app/CGameServices.h"
#include "app/CKorvath.h"
#include "engine/core/CTask.h"

#include <memory>
#include <string>

class CKorvathTestAccess {
public:
    static void SetMissionId(CKorvath& application, int id) { application.m_missionId = id; }
    static uint32_t LastFrameTime(const CKorvath& application) { return application.m_lastFrameTime; }
    // The services Initialize makes, without sound.
    static void MakeGameServices(CKorvath& application)
    {
        application.m_gameServices = std::make_unique<CGameServices>(nullptr);
    }
    // The worker's part and the main thread's part of a new game, in turn.
    static void BuildGame(CKorvath& application)
    {
        application.NewGameTask();
        application.FinishLoading();
    }
    static void LeaveGame(CKorvath& application) { application.LeaveGame(); }
    // The cameras at the display size, for tests that draw the game's passes.
    static void SetupCameras(CKorvath& application) { application.SetupCameras(); }
    static CCamera& WorldCamera(CKorvath& application) { return application.m_worldCamera; }
    static CCamera& GuiCamera(CKorvath& application) { return application.m_guiCamera; }
    static CSettings* Settings(CKorvath& application) { return application.m_settings.get(); }
    static Korvath::Game::CPlayer* Human(const CKorvath& application) { return application.m_human.get(); }
    static Korvath::Game::CPlayer* Enemy(const CKorvath& application) { return application.m_enemy.get(); }
    // The tutorial: the game a START button posted, awaited and finished on
    // this thread as the loading frame does; the tutorial's frame step.
    static bool FinishPostedGame(CKorvath& application)
    {
        if (!application.m_task || !application.m_task->WaitDone(60000)) {
            return false;
        }
        application.FinishLoading();
        return true;
    }
    static void RunTutorial(CKorvath& application, int elapsedMs) { application.RunTutorial(elapsedMs); }
    // A level file as the game's level, outside campaign and tutorial.
    static void SetNamedLevel(CKorvath& application, const std::string& path)
    {
        application.m_missionId = -1;
        application.m_namedLevel = path;
    }
};
