// Input on the map while a game runs: the hover, scrolling, selecting a tile
// with the left button and giving orders with the right.
#include "app/CKorvath.h"

#include "app/CGuiMediator.h"
#include "app/GuiWidgetNames.h"
#include "app/IGuiWindows.h"
#include "app/MapOrders.h"
#include "engine/os/Ticks.h"
#include "engine/platform/CInputMapper.h"
#include "engine/platform/CMouseDevice.h"
#include "game/prototypes/CPrototypeUnit.h"
#include "game/units/CUnitCommander.h"
#include "game/view/voice/CVoiceFeedback.h"
#include "game/world/CGameWorld.h"
#include "game/world/CGrid.h"
#include "game/world/CGridTile.h"
#include "game/world/CPlayer.h"
#include "game/world/level/CLevel.h"

using namespace Korvath::Game;
using Korvath::Game::Gui::GetGuiMediator;

namespace {

constexpr int LeftButton = 0;
constexpr int RightButton = 1;

CLevel* RunningLevel()
{
    CGameWorld* world = CGameWorld::GetInstance();
    return world ? world->GetLevel() : nullptr;
}

bool IsOnMapTooltip(const Korvath::Game::Gui::IGuiWindows& windows, int x, int y)
{
    using Korvath::Game::Gui::GWID_MENU_TOOLTIPS;
    if (windows.GetOpenTooltip() != GWID_MENU_TOOLTIPS || !windows.IsTooltipShown()) {
        return false;
    }
    const Korvath::Game::Gui::SScreenRect rect = windows.GetRect(GWID_MENU_TOOLTIPS);
    return rect.left < x && x < rect.right && rect.top < y && y < rect.bottom;
}

void RefreshMarkers(CLevel& level)
{
    level.RefreshSelection();
    level.RefreshAttackMarkers();
    level.RefreshSkillTargetMarkers();
}

} // namespace

void CKorvath::DrainMapInput()
{
    Input::CInputMapper* input = m_services.input;
    if (input == nullptr) {
        return;
    }
    while (input->HasPendingInput()) {
        static_cast<void>(input->Update());
        if (input->GetMouse()) {
            HandleMapInput(*input->GetMouse());
        }
    }
    // Mouse input the GUI takes never reaches the mouse device, so the map
    // tooltip learns of it here.
    if (GetGuiMediator() == nullptr || !GetGuiMediator()->GetWindows().WasInputTaken()) {
        return;
    }
    Korvath::Game::Gui::IGuiWindows& windows = GetGuiMediator()->GetWindows();
    int x = 0;
    int y = 0;
    windows.GetMousePosition(x, y);
    const bool onTooltip = IsOnMapTooltip(windows, x, y);
    windows.CloseTooltip(Korvath::Game::Gui::GWID_MENU_TOOLTIPS);
    // Taken by the map tooltip, the cursor is over the map it covered: the
    // hover moves there, or the last tile would stay highlighted.
    CLevel* level = RunningLevel();
    if (onTooltip && level != nullptr) {
        level->UpdateHover(static_cast<float>(x + m_view.GetOffsetX()), static_cast<float>(y + m_view.GetOffsetY()));
    }
}

void CKorvath::HandleMapInput(const Input::CMouseDevice& mouse)
{
    CLevel* level = RunningLevel();
    if (level == nullptr) {
        return;
    }
    const float x = static_cast<float>(mouse.CursorX() + m_view.GetOffsetX());
    const float y = static_cast<float>(mouse.CursorY() + m_view.GetOffsetY());
    level->UpdateHover(x, y);
    CGridTile* target = level->GetGrid() ? level->GetGrid()->GetTileAtPoint(x, y) : nullptr;
    if (GetGuiMediator()) {
        GetGuiMediator()->ShowMapTooltip(level, target, false);
    }
    ScrollCamera();
    const CGameWorld* world = CGameWorld::GetInstance();
    if (Human() == nullptr || world->GetCurrentPlayer() != Human()) {
        return;
    }
    if (mouse.IsReleased(RightButton)) {
        GiveOrder(*level, target);
    }
    if (mouse.IsReleased(LeftButton)) {
        SelectTile(target);
        if (target != nullptr && GetGuiMediator()) {
            GetGuiMediator()->SetSwitchIndexTo(target->GetUnit());
        }
    }
}

void CKorvath::GiveOrder(CLevel& level, CGridTile* target)
{
    const CGridTile* selected = level.GetSelectedTile();
    CUnitCommander* acting = GetGuiMediator() ? GetGuiMediator()->GetContainerMenuUnit() : nullptr;
    if (acting == nullptr && selected != nullptr) {
        acting = selected->GetUnit();
    }
    if (selected == nullptr || acting == nullptr || acting->GetOwner() != Human() || target == nullptr) {
        return;
    }
    const Korvath::App::EMapOrder order = Korvath::App::GiveMapOrder(*acting, *target, Os::GetTickCount());
    switch (order) {
    case Korvath::App::EMapOrder::Move: level.SetSelectedTile(target); break;
    case Korvath::App::EMapOrder::Skill:
        if (GetGuiMediator()) {
            GetGuiMediator()->CloseSpecialActionMenu();
        }
        [[fallthrough]];
    case Korvath::App::EMapOrder::Attack:
        if (GetGuiMediator()) {
            GetGuiMediator()->OnUnitSelected(acting);
        }
        break;
    case Korvath::App::EMapOrder::None: break;
    }
    // Past the skill the target's tooltip shows at once, for what the order left.
    if (order != Korvath::App::EMapOrder::Skill && GetGuiMediator()) {
        GetGuiMediator()->ShowMapTooltip(&level, target, true);
    }
    RefreshMarkers(level);
}

void CKorvath::SelectTile(CGridTile* tile)
{
    CLevel* level = RunningLevel();
    if (level == nullptr) {
        return;
    }
    level->SetSelectedTile(tile);
    // A menu opened for the stack selected before must not act on this one.
    if (GetGuiMediator()) {
        GetGuiMediator()->ShowUnitPanelForSelection(false);
        GetGuiMediator()->CloseSpecialActionMenu();
    }
    // An enemy the human cannot see is not there for the selection.
    CUnitCommander* stack = tile ? Korvath::App::StackSeenBy(*tile, Human()) : nullptr;
    if (stack != nullptr && GetGuiMediator() && tile->GetVisibility(Human()) == CGridTile::Visible) {
        GetGuiMediator()->ShowUnitPanelForSelection(true);
    }
    if (stack != nullptr) {
        CVoiceFeedback* voices = CVoiceFeedback::GetInstance();
        if (voices && stack->GetOwner() && stack->GetPrototype()) {
            voices->PlayByName(stack->GetOwner()->GetSide(), stack->GetPrototype()->GetUnitTypeName(), "select");
        }
    }
    const bool own = stack != nullptr && stack->GetOwner() == Human();
    if (GetGuiMediator()) {
        GetGuiMediator()->SetUnitInfoEnabled(own);
    }
    if (own) {
        if (GetGuiMediator()) {
            GetGuiMediator()->UpdateSpecialActionControls(stack);
        }
        m_view.CenterOn(stack->GetPosition());
    }
    // An enemy leaves the human's menus as they are.
    if (GetGuiMediator() && (own || stack == nullptr)) {
        GetGuiMediator()->ShowStackMenus(own ? stack : nullptr);
    }
    RefreshMarkers(*level);
}
