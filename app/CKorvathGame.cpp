// Building a game on a worker, switching to it on the main thread, leaving
// it again, and the camera following the opponent.
#include "app/CKorvath.h"

#include "app/CGameServices.h"
#include "app/CGuiMediator.h"
#include "app/CSettings.h"
#include "app/GuiWidgetNames.h"
#include "app/tutorial/CTutorial.h"
#include "engine/audio/CAudioNode.h"
#include "engine/audio/CAudioNodeManager.h"
#include "engine/core/CTask.h"
#include "engine/rendering/CNode.h"
#include "engine/rendering/CRenderer.h"
#include "game/ai/CQSAIPlayer.h"
#include "game/skills/CSpecialSkillBase.h"
#include "game/units/CUnitCommander.h"
#include "game/view/effects/CEffect.h"
#include "game/world/CEventManager.h"
#include "game/world/CGameWorld.h"
#include "game/world/CGrid.h"
#include "game/world/CGridTile.h"
#include "game/world/CPlayer.h"
#include "game/world/SGameEvent.h"
#include "game/world/level/CLevel.h"
#include "game/world/level/ILevelPresentation.h"
#include "gui/core/CGUIBasicWindow.h"
#include "gui/core/GuiWindowStack.h"

using namespace Korvath::Game;
using Korvath::Game::Gui::GetGuiMediator;

namespace {

// Compared with a strict greater-than here: 1001 starts through the tutorial, while 1000 and
// anything lower does not.
constexpr int FirstTutorialMission = 1000;

// Null when the world, its level or the presentation is missing, so it can be called in any state.
// The node is reached through the world, which is why LeaveGame asks for it before destroying the
// world.
Rendering::CNode* MinimapNode()
{
    const CGameWorld* world = CGameWorld::GetInstance();
    const CLevel* level = world ? world->GetLevel() : nullptr;
    return (level && level->GetPresentation()) ? level->GetPresentation()->GetMinimapNode() : nullptr;
}

// A window that is not found and a window without an overlay node both give null, so callers need
// one check only.
Rendering::CNode* WindowNode(GWID id)
{
    const CGUIBasicWindow* window = FindGuiWindow(id);
    return window ? window->GetOverlayNode() : nullptr;
}

// Any visibility other than Visible counts as unseen, and so does a missing tile.
bool IsVisibleTo(const CGridTile* tile, const CPlayer* player)
{
    return tile != nullptr && tile->GetVisibility(player) == CGridTile::Visible;
}

CVector3 Midpoint(const CVector3& a, const CVector3& b)
{
    return CVector3{(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f, (a.z + b.z) * 0.5f};
}

} // namespace

// Lends the pointer and keeps ownership in m_human. It is null after LeaveGame until a new or
// loaded game has set its players, so callers must expect null.
CPlayer* CKorvath::Human() const
{
    return m_human.get();
}

// Only the world: its GUI windows, listeners and camera follow on the main
// thread once the frame sees the task done.
void CKorvath::NewGameTask()
{
    if (m_services.renderer) {
        m_services.renderer->SweepResources();
    }
    CEventManager::CreateInstance();
    // CreatePlayers and StartLevel use the world instance without a check, so it has to exist
    // before either of them runs.
    CGameWorld::CreateInstance(m_gameServices->WorldServices());
    CreatePlayers();
    StartLevel();
    CGameWorld::GetInstance()->StartFirstTurn();
}

// CKorvath owns both players and the world only gets raw pointers to them. The players must
// therefore outlive the world, and LeaveGame destroys them in that order.
void CKorvath::CreatePlayers()
{
    CPlayerFactory& factory = m_gameServices->Players();
    m_human = factory.CreatePlayer(0, m_missionId);
    m_enemy = factory.CreatePlayer(1, m_missionId);
    // The factory decides the opponent's class; only a CQSAIPlayer is told who the human is, and
    // for any other class the cast gives null and the step is skipped.
    if (auto* opponent = dynamic_cast<CQSAIPlayer*>(m_enemy.get())) {
        opponent->SetHumanPlayer(m_human.get());
    }
    CGameWorld& world = *CGameWorld::GetInstance();
    world.AddPlayer(m_human.get());
    world.AddPlayer(m_enemy.get());
    world.SetViewingPlayer(m_human.get());
}

// Chooses one of three sources by mission number: -1 loads the file in m_namedLevel, 1001 goes
// through the tutorial, and 7 is loaded by number from the world.
void CKorvath::StartLevel()
{
    CGameWorld& world = *CGameWorld::GetInstance();
    bool loaded = false;
    if (m_missionId == -1) {
        loaded = world.LoadLevelFile(m_namedLevel.c_str());
    } else if (m_missionId > FirstTutorialMission) {
        Tutorial::CTutorial* tutorial = Tutorial::GetTutorial();
        loaded = tutorial != nullptr && tutorial->Start(m_missionId);
    } else {
        // A tutorial left from an earlier mission must not stay alive beside an ordinary one.
        Tutorial::DestroyTutorial();
        loaded = world.LoadLevel(m_missionId);
    }
    if (!loaded) {
        std::fprintf(stderr, "Mission %d: %s\n", m_missionId, world.GetLoadError().c_str());
    }
    // Tests for the level itself and not for loaded, since what matters here is whether there is
    // something to give the viewing player to.
    if (CLevel* level = world.GetLevel()) {
        level->SetViewingPlayer(m_human.get());
    }
}

// Main-thread half of starting a game, for new and loaded games alike. The windows come first,
// then the view and camera, and only then StateGame and the event listener, so no game event
// reaches this class while the screen is half built.
void CKorvath::FinishLoading()
{
    if (LeaveRefusedTutorial()) {
        return;
    }
    // On failure FinishLoadedGame has already dropped the task and returned to the main menu. On
    // success m_loadingSave stays set, because PlaceLoadedCamera still needs it.
    if (m_loadingSave && !FinishLoadedGame()) {
        return;
    }
    GetGuiMediator()->ShowLoadingMenu(false);
    // StartLoadGame does nothing while m_task is set, so a finished task has to be dropped before
    // another load can start.
    m_task.reset();
    SetupGameScreen();
    GetGuiMediator()->OnLevelStart(m_missionId > FirstTutorialMission);
    // The minimap window was opened by SetupGameScreen just above; before that there might be no
    // window to hang the level's node under.
    if (Rendering::CNode* minimap = MinimapNode()) {
        if (Rendering::CNode* window = WindowNode(Gui::GWID_MENU_MINIMAP)) {
            window->AddChild(minimap, false);
        }
    }
    GetGuiMediator()->ShowMinimap(true, true);
    const CGameWorld* world = CGameWorld::GetInstance();
    if (const CLevel* level = world ? world->GetLevel() : nullptr) {
        int width = 0;
        int height = 0;
        level->GetMapSize(&width, &height);
        m_view.SetMapSize(width, height);
        m_view.Centre(level->GetStartPosition());
    }
    // Has to follow Centre: for a loaded save it replaces the start position with the saved
    // camera, and for a new game it returns at once.
    PlaceLoadedCamera();
    ApplyVolumes();
    GetGuiMediator()->SetupInGameGui();
    SetState(StateGame);
    // Added here only: the game's build does not add it a second time.
    if (CEventManager* events = CEventManager::GetInstance(); events && !m_listening) {
        events->AddListener(this);
        m_listening = true;
    }
    // A game starts with the wait effect hidden; EndTurnCommand shows it when the turn is not the
    // human's.
    if (m_secondWait) {
        m_secondWait->SetVisible(false);
    }
}

void CKorvath::SetupGameScreen()
{
    OpenGuiWindow(Gui::GWID_MENU_CONTROLLMENU, "GWID_MENU_CONTROLLMENU");
    // The window outlives the game: a winning end of turn left it disabled
    // for an opponent's turn that never came.
    GetGuiMediator()->UpdateControllerMenu(true);
    // Looked up only after the controller menu has been opened, and checked, as the button may not
    // be found.
    CGUIBasicWindow* finish = FindGuiWindow(Gui::GWID_SIMPLEBUTTON_FINISHROUND);
    if (m_secondWait && finish && finish->GetOverlayNode()) {
        // Half the button's size puts the effect at its middle: a button of 120 by 41 gives (60,
        // 20), since the halves are whole numbers.
        m_secondWait->SetPosition(static_cast<float>(finish->GetWidth() / 2),
                                  static_cast<float>(finish->GetHeight() / 2), 0.0f);
        finish->GetOverlayNode()->AddChild(m_secondWait->GetNode(), false);
    }
    OpenGuiWindow(Gui::GWID_MENU_MINIMAP, "GWID_MENU_MINIMAP");
    OpenGuiWindow(Gui::GWID_MENU_HIDEMINIMAP, "GWID_MENU_HIDEMINIMAP");
    GetGuiMediator()->SetEventListening(true);
}

// Takes a game apart from any stage, also when none is running, as StartLoadGame calls it
// unconditionally. Nodes shared with windows are detached first, then the world goes, and the
// players last.
void CKorvath::LeaveGame()
{
    if (m_task) {
        // A game still being built is finished before it is taken apart.
        static_cast<void>(m_task->WaitDone(Os::CEvent::Infinite));
        m_task.reset();
    }
    if (AudioHelper::CAudioNodeManager* nodes = AudioHelper::GetAudioNodeManager()) {
        nodes->StopAll();
    }
    // The minimap window outlives the level, so it must not keep its node.
    if (Rendering::CNode* minimap = MinimapNode()) {
        if (Rendering::CNode* window = WindowNode(Gui::GWID_MENU_MINIMAP)) {
            window->RemoveChild(minimap);
        }
    }
    // The effect is kept for the next game, so it is taken off the finish button before the
    // controller menu closes.
    if (m_secondWait && m_secondWait->GetNode()->GetParent()) {
        m_secondWait->GetNode()->GetParent()->RemoveChild(m_secondWait->GetNode());
    }
    CGameWorld::DestroyInstance();
    Tutorial::DestroyTutorial();
    CloseGuiWindow(Gui::GWID_MENU_CONTROLLMENU, false);
    CloseGuiWindow(Gui::GWID_MENU_UNITCOMMANDS, false);
    CloseGuiWindow(Gui::GWID_MENU_MINIMAP, false);
    CloseGuiWindow(Gui::GWID_MENU_HIDEMINIMAP, false);
    if (GetGuiMediator()) {
        GetGuiMediator()->HideInGameMenus();
        GetGuiMediator()->CloseGameWindows();
        GetGuiMediator()->SetEventListening(false);
    }
    if (CEventManager* events = CEventManager::GetInstance()) {
        // The listener is removed while the manager still exists; clearing m_listening below lets
        // the next game's manager get it again.
        events->RemoveListener(this);
        CEventManager::DestroyInstance();
    }
    m_listening = false;
    m_human.reset();
    m_enemy.reset();
    // The next game's players are 0 and 1 again, as saves expect.
    CPlayer::ResetIdCounter();
    if (m_services.renderer) {
        m_services.renderer->SweepResources();
    }
}

// Returns true only when it has moved the camera. It acts outside the human's turn and only while
// the trackEnemy setting is on. The type has to be compared before each static_cast, as nothing
// else vouches for the event's real class.
bool CKorvath::OnGameEvent(SGameEvent* event)
{
    const CGameWorld* world = CGameWorld::GetInstance();
    CPlayer* human = Human();
    if (world == nullptr || human == nullptr || world->GetCurrentPlayer() == human || !m_settings->trackEnemy) {
        return false;
    }
    if (event->type == SMoveStartEvent::TypeId) {
        const CUnitCommander* stack = static_cast<SMoveStartEvent*>(event)->stack;
        // Centring on a stack in an unseen tile would give its position away to the human.
        if (stack == nullptr || stack->GetOwner() == human || !IsVisibleTo(stack->GetTile(), human)) {
            return false;
        }
        m_view.CenterOn(stack->GetPosition());
        return true;
    }
    if (event->type == SOpenFireEvent::TypeId) {
        const auto* fire = static_cast<SOpenFireEvent*>(event);
        if (fire->shooter == nullptr || fire->target == nullptr || fire->shooter->GetOwner() == human) {
            return false;
        }
        // Looks halfway between the two: a shooter at (200, 100) and a target at (400, 300) centre
        // the view on (300, 200).
        m_view.CenterOn(Midpoint(fire->shooter->GetPosition(), fire->target->GetPosition()));
        return true;
    }
    if (event->type == SSkillActivatedEvent::TypeId) {
        const auto* activated = static_cast<SSkillActivatedEvent*>(event);
        // A skill of another class gives null, hence a null stack, and the test below ends before
        // it touches skill.
        const auto* skill = dynamic_cast<const CSpecialSkillBase*>(activated->skill);
        const CUnitCommander* stack = skill ? skill->GetOwnerStack() : nullptr;
        // Activation type 0 is "automatic": nothing the opponent chose to do.
        if (stack == nullptr || stack->GetOwner() == human || skill->GetActivationType() == 0 ||
            !IsVisibleTo(stack->GetTile(), human)) {
            return false;
        }
        CVector3 point = stack->GetPosition();
        const CGrid* grid = world->GetLevel() ? world->GetLevel()->GetGrid() : nullptr;
        if (activated->targetTile && grid) {
            float x = 0.0f;
            float y = 0.0f;
            grid->GetTileCenter(activated->targetTile->GetColumn(), activated->targetTile->GetRow(), &x, &y);
            // With a target tile the view goes halfway towards its centre and keeps the stack's
            // height: (100, 100, 5) and a tile centre of (300, 200) give (200, 150, 5). Without a
            // tile or grid the stack's own position stays.
            point = CVector3{(point.x + x) * 0.5f, (point.y + y) * 0.5f, point.z};
        }
        m_view.CenterOn(point);
        return true;
    }
    return false;
}

bool CKorvath::AfterGameEvent(SGameEvent*)
{
    return false;
}
