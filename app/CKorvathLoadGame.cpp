// Loading a saved game: the world is built from the save on a worker, the
// windows and the camera follow on the main thread once the frame sees the
// task done.
#include "app/CKorvath.h"

#include "app/CGameServices.h"
#include "app/CGuiMediator.h"
#include "app/MediatorTexts.h"
#include "app/SavedGameLoad.h"
#include "engine/core/CMethodNoReturnValueParameterTask0.h"
#include "engine/core/CTaskScheduler.h"
#include "engine/rendering/CRenderer.h"
#include "game/world/CEventManager.h"
#include "game/world/CGameWorld.h"

#include <cstdio>

using namespace Korvath::Game;
using Korvath::Game::Gui::GetGuiMediator;

void CKorvath::StartLoadGame(const std::string& path)
{
    if (m_task) {
        return;
    }
    LeaveGame();
    m_loadPath = path;
    m_loadingSave = true;
    m_loadFailed = false;
    m_task = std::make_unique<Threads::CMethodNoReturnValueParameterTask0<CKorvath>>(this, &CKorvath::LoadGameTask);
    if (Threads::CTaskScheduler* scheduler = Threads::CTaskScheduler::GetInstance()) {
        scheduler->Post(m_task.get(), false);
    }
    SetState(StateLoading);
}

// Only the world: nothing of the GUI, as for a new game.
void CKorvath::LoadGameTask()
{
    if (m_services.renderer) {
        m_services.renderer->SweepResources();
    }
    CEventManager::CreateInstance();
    SWorldServices services = m_gameServices->WorldServices();
    // The save brings its own objects.
    services.levelObjects = nullptr;
    Korvath::App::SSavedGame game;
    std::string error;
    if (Korvath::App::LoadSavedGame(services, m_gameServices->Players(), m_loadPath, game, error) == nullptr) {
        std::fprintf(stderr, "The save %s cannot be loaded: %s\n", m_loadPath.c_str(), error.c_str());
        m_loadFailed = true;
        m_loadError = error;
        return;
    }
    m_human = std::move(game.human);
    m_enemy = std::move(game.opponent);
    m_missionId = game.missionNumber;
    m_loadedCamera = CVector3{game.camera[0], game.camera[1], game.camera[2]};
}

bool CKorvath::FinishLoadedGame()
{
    if (!m_loadFailed) {
        return true;
    }
    m_task.reset();
    m_loadingSave = false;
    if (CEventManager::GetInstance()) {
        CEventManager::DestroyInstance();
    }
    if (GetGuiMediator()) {
        GetGuiMediator()->ShowLoadingMenu(false);
        GetGuiMediator()->ShowMainMenu(true);
        GetGuiMediator()->ShowWarning(Korvath::Game::Gui::LocalizedText("ID_GUI_LOAD_FAILED") + " " + m_loadError);
    }
    SetState(StateMainMenu);
    return false;
}

void CKorvath::PlaceLoadedCamera()
{
    if (!m_loadingSave) {
        return;
    }
    m_loadingSave = false;
    m_view.PlaceAt(m_loadedCamera);
}
