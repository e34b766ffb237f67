// The switch-units panel: the own stacks that can still act this round,
// class by class, with a back and a forward button per class.
#include "app/CGuiMediator.h"

#include "app/GuiWidgetNames.h"
#include "app/InGameTextKeys.h"
#include "game/prototypes/CPrototypeUnit.h"
#include "game/units/CUnitCommander.h"
#include "game/units/CUnitMember.h"
#include "game/world/CGameWorld.h"
#include "game/world/CPlayer.h"

#include <algorithm>
#include <array>

namespace Korvath::Game::Gui {
namespace {

// Keeps one list of stacks per unit class in m_switchLists and shows the size of each in its
// title. RebuildSwitchLists refills them from the world, AddToSwitchList and RemoveFromSwitchList
// change single entries between rebuilds, and SwitchToNextUnit steps through one class and hands a
// tile to its caller. The lists do not depend on the window: they change while the panel is closed
// too, and the titles catch up when it opens. The class number joins a row of widgets to its list,
// so both must keep the same order.
struct SSwitchClassRow {
    GWID back;
    GWID forward;
    GWID title;
};

// In the order of SwitchClassWords.
const std::array<SSwitchClassRow, 5>& SwitchRows()
{
    static const std::array<SSwitchClassRow, 5> rows{{
        {GWID_SIMPLEBUTTON_SWITCHUNITSTANKBACK, GWID_SIMPLEBUTTON_SWITCHUNITSTANKFORWARD,
         GWID_LABELFIELD_SWITCHUNITSTANKTITLE},
        {GWID_SIMPLEBUTTON_SWITCHUNITSAIRCRAFTBACK, GWID_SIMPLEBUTTON_SWITCHUNITSAIRCRAFTFORWARD,
         GWID_LABELFIELD_SWITCHUNITSAIRCRAFTTITLE},
        {GWID_SIMPLEBUTTON_SWITCHUNITSARTILLERYBACK, GWID_SIMPLEBUTTON_SWITCHUNITSARTILLERYFORWARD,
         GWID_LABELFIELD_SWITCHUNITSARTILLERYTITLE},
        {GWID_SIMPLEBUTTON_SWITCHUNITSINFANTRYBACK, GWID_SIMPLEBUTTON_SWITCHUNITSINFANTRYFORWARD,
         GWID_LABELFIELD_SWITCHUNITSINFANTRYTITLE},
        {GWID_SIMPLEBUTTON_SWITCHUNITSSPECIALBACK, GWID_SIMPLEBUTTON_SWITCHUNITSSPECIALFORWARD,
         GWID_LABELFIELD_SWITCHUNITSSPECIALTITLE},
    }};
    return rows;
}

int ClassOf(const CUnitCommander* stack)
{
    // A stack without a prototype gets class -1, which matches no row.
    const Prototypes::CPrototypeUnit* prototype = stack ? stack->GetPrototype() : nullptr;
    return prototype ? SwitchClassOf(prototype->GetUnitTypeName()) : -1;
}

// On the map, not carried, every member still may attack, and somewhere to go.
bool CanStillAct(CUnitCommander& stack)
{
    if (stack.GetTile() == nullptr || stack.GetContainer() != nullptr || stack.GetMembers().empty()) {
        return false;
    }
    const auto& members = stack.GetMembers();
    if (!std::all_of(members.begin(), members.end(), [](const CUnitMember* m) { return m && m->MayAttack(); })) {
        return false;
    }
    // The reachable tiles are worked out anew, so that the answer fits the map as it is now and
    // not an earlier refresh. This changes the stack, which is why it is not passed as const.
    stack.RefreshReachableTiles();
    return !stack.GetReachableTiles().empty();
}

CPlayer* HumanPlayer(const CGameWorld& world)
{
    // The first player on side 0 is taken; null entries are skipped, and null comes back when no
    // such player is found.
    for (CPlayer* player : world.GetPlayers()) {
        if (player && player->GetSide() == 0) {
            return player;
        }
    }
    return nullptr;
}

} // namespace

void CGuiMediator::RebuildSwitchUnits()
{
    // In the tutorial the lists are kept current without opening the panel.
    if (m_tutorialMode) {
        RebuildSwitchLists();
    } else {
        ShowSwitchUnits(true);
    }
}

void CGuiMediator::ShowSwitchUnits(bool rebuild)
{
    m_windows.Open(GWID_MENU_SWITCHUNITS, "GWID_MENU_SWITCHUNITS");
    m_windows.Open(GWID_MENU_HIDESWITCHUNITS, "GWID_MENU_HIDESWITCHUNITS");
    // The placement is done once: at a later opening the panel may have been slid out, and reading
    // its position again would replace the home it has to return to.
    if (!m_switchUnitsPlaced) {
        // The panel stays where its record put it; the hide menu is set at
        // its right edge, where sliding the panel back puts it too.
        m_switchUnitsPlaced = true;
        const SScreenRect rect = m_windows.GetRect(GWID_MENU_SWITCHUNITS);
        m_switchUnitsHome = {rect.left, rect.top, true};
        m_windows.MoveTo(GWID_MENU_HIDESWITCHUNITS, rect.right, rect.top);
        m_windows.SetVisible(GWID_SIMPLEBUTTON_SHOWSWITCHUNITS, false);
        m_windows.SetVisible(GWID_SIMPLEBUTTON_HIDESWITCHUNITS, true);
    }
    if (rebuild) {
        RebuildSwitchLists();
    } else {
        UpdateSwitchUnitsTitles();
    }
}

void CGuiMediator::RebuildSwitchLists()
{
    // Cleared before the world is looked at, so without a world or a player on side 0 the lists
    // stay empty.
    m_switchLists.Clear();
    const CGameWorld* world = CGameWorld::GetInstance();
    CPlayer* human = world ? HumanPlayer(*world) : nullptr;
    if (human != nullptr) {
        std::vector<CUnitCommander*> stacks;
        world->GetUnits(human, stacks);
        for (CUnitCommander* stack : stacks) {
            if (stack && CanStillAct(*stack)) {
                m_switchLists.Append(ClassOf(stack), stack);
            }
        }
    }
    UpdateSwitchUnitsTitles();
}

void CGuiMediator::UpdateSwitchUnitsTitles()
{
    // With the panel closed just the titles are skipped; the lists themselves have already
    // changed, and ShowSwitchUnits writes the titles once it has opened the window.
    if (!m_windows.IsOpen(GWID_MENU_SWITCHUNITS)) {
        return;
    }
    for (size_t cls = 0; cls < SwitchRows().size(); ++cls) {
        const SSwitchClassRow& row = SwitchRows()[cls];
        m_windows.SetText(row.title, Text(SwitchTitleKey(static_cast<int>(cls))) + " (" +
                                         std::to_string(m_switchLists.Size(static_cast<int>(cls))) + ")");
    }
}

CGridTile* CGuiMediator::SwitchToNextUnit(GWID button)
{
    for (size_t cls = 0; cls < SwitchRows().size(); ++cls) {
        const SSwitchClassRow& row = SwitchRows()[cls];
        if (button != row.back && button != row.forward) {
            continue;
        }
        // The back button steps by -1, the forward button by 1. The caller must be ready for null,
        // which comes back when the step yields no stack, when the stack has no tile, or when the
        // button belongs to no row.
        CUnitCommander* stack = m_switchLists.Step(static_cast<int>(cls), button == row.back ? -1 : 1);
        UpdateSwitchUnitsTitles();
        return stack ? stack->GetTile() : nullptr;
    }
    return nullptr;
}

void CGuiMediator::SetSwitchIndexTo(CUnitCommander* stack)
{
    m_switchLists.SetIndexTo(stack);
}

void CGuiMediator::AddToSwitchList(CUnitCommander* stack)
{
    m_switchLists.Add(ClassOf(stack), stack);
    UpdateSwitchUnitsTitles();
}

void CGuiMediator::RemoveFromSwitchList(CUnitCommander* stack)
{
    // No class is passed, so the removal does not hang on the stack's prototype.
    m_switchLists.Remove(stack);
    UpdateSwitchUnitsTitles();
}

} // namespace Korvath::Game::Gui
