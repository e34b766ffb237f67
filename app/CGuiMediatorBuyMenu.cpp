// The buy menu at a buying place and the container strip above a carrier.
#include "app/CGuiMediator.h"

#include "app/GuiWidgetNames.h"
#include "app/MediatorTexts.h"
#include "engine/rendering/math/CVector3.h"
#include "game/prototypes/CPrototypeDatabase.h"
#include "game/prototypes/CPrototypeUnit.h"
#include "game/units/CContainer.h"
#include "game/units/CUnitCommander.h"
#include "game/units/CUnitMember.h"
#include "game/world/CGameWorld.h"
#include "game/world/CPlayer.h"
#include "game/world/IWorldCampaign.h"

namespace Korvath::Game::Gui {
namespace {

// Fills and drives two windows: a list where units are picked for purchase, and a strip showing
// the stacks inside a carrier. Prototypes become rows in m_buyList, ShowBuyMenu copies the
// matching rows into the list window, and clicks come back through OnBuyUnit. ShowStackMenus
// decides from a stack which of the two windows appear. m_buyPlace and m_container remember whose
// windows are shown, so showing the same one again closes it. List rows carry one-based values
// that lead a click back to its buy row or stack, with 0 meaning nothing.
constexpr int LeftUp = 514;
constexpr int RightUp = 517;

using Prototypes::CPrototypeDatabase;
using Prototypes::CPrototypeUnit;

// The values are positional, so they must follow the field order of SBuyRow. The count starts at
// zero because nothing has been picked yet.
SBuyRow RowOf(const CPrototypeUnit& unit)
{
    return {unit.GetName(), 0, unit.GetPrice(), unit.GetMaxStackSize()};
}

// Null when there is no database as well as when the lookup finds nothing, so callers must check
// the result.
const CPrototypeUnit* UnitNamed(const std::string& name)
{
    const CPrototypeDatabase* database = CPrototypeDatabase::GetInstance();
    return database ? database->GetPrototypeAs<CPrototypeUnit>(name.c_str()) : nullptr;
}

// The container of the stack's first member; null for none.
CContainer* ContainerOf(const CUnitCommander* stack)
{
    // The empty check has to precede front(), which is undefined on an empty vector.
    if (stack == nullptr || stack->GetMembers().empty() || stack->GetMembers().front() == nullptr) {
        return nullptr;
    }
    return stack->GetMembers().front()->GetContainer();
}

// A missing container, missing rules or a capacity of zero or less all give 0. Testing the sign
// before the cast matters: -1 converted to size_t would become an enormous capacity.
std::size_t SlotCapacity(const CContainer* container)
{
    const Prototypes::SContainerRules* rules = container ? container->GetRules() : nullptr;
    return rules && rules->capacity > 0 ? static_cast<std::size_t>(rules->capacity) : 0;
}

} // namespace

// Rows come either from the given names or, when names is null, from what the campaign makes
// available to the current player. Both ways keep just the units whose texture passes
// IsAmericanTexture. The old rows are cleared first, so an early return leaves an empty list.
void CGuiMediator::BuildBuyList(const std::vector<std::string>* names)
{
    m_buyList.Clear();
    const CPrototypeDatabase* database = CPrototypeDatabase::GetInstance();
    if (database == nullptr) {
        return;
    }
    const CGameWorld* world = CGameWorld::GetInstance();
    const IWorldCampaign* campaign = world ? world->GetCampaign() : nullptr;
    // The campaign matters only when no names are given. Past this check a null names implies both
    // a world and a campaign, which is why the second loop uses them without testing again.
    if (names == nullptr && campaign == nullptr) {
        return;
    }
    const auto listed = [&](const CPrototypeUnit& unit) { return CBuyList::IsAmericanTexture(unit.GetTexture()); };
    if (names != nullptr) {
        // Names form the outer loop so that rows follow the caller's order: {B, A} gives B first
        // even if the database holds A first. A name given twice yields its rows twice.
        for (const std::string& name : *names) {
            for (unsigned i = 0; i < database->GetUnitPrototypeCount(); ++i) {
                const CPrototypeUnit* unit = database->GetUnitPrototype(i);
                if (unit && unit->GetName() == name && listed(*unit)) {
                    m_buyList.AddRow(RowOf(*unit));
                }
            }
        }
        return;
    }
    CPlayer* player = world->GetCurrentPlayer();
    for (unsigned i = 0; i < database->GetUnitPrototypeCount(); ++i) {
        const CPrototypeUnit* unit = database->GetUnitPrototype(i);
        if (unit && campaign->IsUnitAvailable(unit, player) && listed(*unit)) {
            m_buyList.AddRow(RowOf(*unit));
        }
    }
}

// Each stack with a prototype becomes one slot, and its member count fills both numbers: a stack
// of 5 gives {name, 5, 5}. Null stacks and those without a prototype are skipped, so a slot's
// index may differ from the stack's index in the container.
std::vector<SContainerSlot> CGuiMediator::LoadedSlots(const CContainer* container) const
{
    std::vector<SContainerSlot> slots;
    if (container == nullptr) {
        return slots;
    }
    for (const CUnitCommander* stack : container->GetStacks()) {
        if (stack && stack->GetPrototype()) {
            const int members = static_cast<int>(stack->GetMembers().size());
            slots.push_back({stack->GetPrototype()->GetName(), members, members});
        }
    }
    return slots;
}

// With refresh false this toggles: the place already shown closes the menu, another one loads its
// slots and starts spending at zero. With refresh true the slots and the spent sum stay, and just
// the window contents are rebuilt. A null container leaves place null, which turns off the place
// and class filters below.
void CGuiMediator::ShowBuyMenu(CContainer* container, bool refresh)
{
    CUnitCommander* place = container ? container->GetCarrier() : nullptr;
    if (container != nullptr && !refresh) {
        if (place == m_buyPlace) {
            CloseBuyMenu(false);
            return;
        }
        m_buyList.SetLoadedSlots(LoadedSlots(container));
    }
    m_windows.Open(GWID_MENU_BUYMENU, "GWID_MENU_BUYMENU");
    m_windows.ResetList(GWID_SCROLLBARCONTAINER_BUYUNITS);
    if (!refresh) {
        m_buyList.SetSpent(0);
    }
    const CPlayer* owner = place ? place->GetOwner() : nullptr;
    m_windows.SetText(GWID_LABELFIELD_BUYMENUAVAILABLEBUDGET, std::to_string(owner ? owner->GetCredits() : 0) + " $");
    m_windows.SetText(GWID_LABELFIELD_BUYMENUSPENTBUDGET, std::to_string(m_buyList.GetSpent()) + " $");
    const CGameWorld* world = CGameWorld::GetInstance();
    unsigned listed = 0;
    const std::vector<SBuyRow>& rows = m_buyList.GetRows();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const CPrototypeUnit* unit = UnitNamed(rows[i].name);
        if (unit == nullptr) {
            continue;
        }
        // The class test is a substring search, so an empty m_buyClass matches every type name,
        // and "Tank" would match "HeavyTank". The null checks come first because the buying rule
        // needs both the world and the place's prototype name.
        if (place != nullptr && (world == nullptr || place->GetPrototype() == nullptr ||
                                 !world->CanBuyUnitAt(place->GetPrototype()->GetName(), unit) ||
                                 unit->GetUnitTypeName().find(m_buyClass) == std::string::npos)) {
            continue;
        }
        const GWID list = GWID_SCROLLBARCONTAINER_BUYUNITS;
        m_windows.SetRowText(list, listed, GWID_LABELFIELD_BUYUNITNAME, LocalizedName(unit));
        m_windows.SetRowUnitPicture(list, listed, GWID_LABELFIELD_BUYUNITTEXTURE, unit->GetTexture());
        m_windows.SetRowText(list, listed, GWID_LABELFIELD_BUYUNITCOUNT, std::to_string(rows[i].count) + "x");
        // The row's button keeps its id for routing; the value names the buy row.
        m_windows.SetRowValue(list, listed, GWID_COMMONBUTTON_BUYUNIT, i + 1);
        // Counts just the rows shown, so the list has no gaps while i runs over all buy rows. If
        // buy rows 0 and 2 pass the filter, list row 1 carries the value 3, and OnBuyUnit turns
        // that back into buy row 2.
        ++listed;
    }
    m_windows.SetListItemCount(GWID_SCROLLBARCONTAINER_BUYUNITS, listed);
    const SScreenRect menu = m_windows.GetRect(GWID_MENU_BUYMENU);
    const int listTop = m_windows.GetRect(GWID_SCROLLBARCONTAINER_BUYUNITS).top;
    int width = 0;
    int height = 0;
    m_windows.GetListContentSize(GWID_SCROLLBARCONTAINER_BUYUNITS, width, height);
    // The bottom edge follows the content, so the size must be read after the rows and the item
    // count are set. With the list top at 120 and a content height of 300, the menu ends at 420.
    m_windows.SetBounds(GWID_MENU_BUYMENU, menu.left, menu.top, menu.right, listTop + height);
    m_buyPlace = place;
}

// The refresh flag is essential: without it ShowBuyMenu would see the place it already shows and
// close the menu instead of filtering it again. The container is found anew from the remembered
// place.
void CGuiMediator::SelectBuyClass(const std::string& buyClass)
{
    m_buyClass = buyClass;
    ShowBuyMenu(ContainerOf(m_buyPlace), true);
}

void CGuiMediator::OnBuyUnit(int index)
{
    // The low 16 bits hold the list row and the high 16 the mouse message. An index of 33685507 is
    // 514 * 65536 + 3, a LeftUp on list row 3.
    const unsigned listRow = static_cast<unsigned>(index) & 0xFFFFu;
    const int mouse = (index >> 16) & 0xFFFF;
    const uintptr_t value = m_windows.GetRowValue(GWID_SCROLLBARCONTAINER_BUYUNITS, listRow, GWID_COMMONBUTTON_BUYUNIT);
    // 0: a row that holds no buy row (never filled, or stale).
    if (value == 0 || value > m_buyList.GetRows().size()) {
        return;
    }
    // Undoes the one-based value stored by ShowBuyMenu. The check above lets a value equal to the
    // row count through, since that is the last row.
    const std::size_t row = value - 1;
    const CGameWorld* world = CGameWorld::GetInstance();
    const CPlayer* player = world ? world->GetCurrentPlayer() : nullptr;
    bool changed = false;
    if (mouse == LeftUp) {
        // Without a player the credits are 0, and without a container the capacity is 0. Add
        // decides whether the purchase fits and reports whether anything changed.
        changed = m_buyList.Add(row, player ? player->GetCredits() : 0, SlotCapacity(ContainerOf(m_buyPlace)));
    } else if (mouse == RightUp) {
        changed = m_buyList.Remove(row);
    }
    // Only the clicked row's count and the spent sum can differ, so these two texts are updated in
    // place and the list keeps its rows and values.
    if (changed) {
        m_windows.SetRowText(GWID_SCROLLBARCONTAINER_BUYUNITS, listRow, GWID_LABELFIELD_BUYUNITCOUNT,
                             std::to_string(m_buyList.GetRows()[row].count) + "x");
        m_windows.SetText(GWID_LABELFIELD_BUYMENUSPENTBUDGET, std::to_string(m_buyList.GetSpent()) + " $");
    }
}

// Without force, a menu that is not open is left alone, along with the remembered place and
// counts. With force, the state is reset even if the window is already gone.
void CGuiMediator::CloseBuyMenu(bool force)
{
    const bool open = m_windows.IsOpen(GWID_MENU_BUYMENU);
    if (!force && !open) {
        return;
    }
    if (open) {
        m_windows.Close(GWID_MENU_BUYMENU, true);
    }
    // The tooltip of a row that is gone.
    m_windows.CloseTooltip(GWID_MENU_TOOLTIPSBUYMENU);
    // Forgetting the place lets the next ShowBuyMenu for the same carrier open the menu rather
    // than treat the call as a toggle.
    m_buyPlace = nullptr;
    m_buyList.ResetCounts();
}

void CGuiMediator::ShowContainerMenu(CContainer* container)
{
    CUnitCommander* carrier = container ? container->GetCarrier() : nullptr;
    // The window must be open as well as the carrier the same, so a remembered carrier whose strip
    // was closed elsewhere gets its strip opened again.
    if (carrier != nullptr && carrier == m_container && m_windows.IsOpen(GWID_MENU_CONTAINERMENU)) {
        CloseContainerMenu();
        return;
    }
    if (container == nullptr) {
        return;
    }
    const GWID list = GWID_SCROLLBARCONTAINER_CONTAINERMENU;
    m_windows.Open(GWID_MENU_CONTAINERMENU, "GWID_MENU_CONTAINERMENU");
    m_windows.ResetList(list);
    const std::vector<CUnitCommander*>& stacks = container->GetStacks();
    // Null stacks still get a row, with blank picture and text. Row i therefore stays stack i,
    // which RefreshBlockedMarks relies on, and the value i + 1 leads OnContainerRowClicked to the
    // same stack.
    for (unsigned i = 0; i < stacks.size(); ++i) {
        const CPrototypeUnit* unit = stacks[i] ? stacks[i]->GetPrototype() : nullptr;
        m_windows.SetRowUnitPicture(list, i, GWID_LABELFIELD_CONTAINERMENUBUTTONTEXTURE,
                                    unit ? unit->GetTexture() : "");
        m_windows.SetRowText(list, i, GWID_LABELFIELD_CONTAINERMENUSTACKSIZE,
                             stacks[i] ? std::to_string(stacks[i]->GetMembers().size()) : "");
        m_windows.SetRowValue(list, i, GWID_COMMONBUTTON_CONTAINERMENU, i + 1);
    }
    m_windows.SetListItemCount(list, static_cast<unsigned>(stacks.size()));
    int width = 0;
    int height = 0;
    m_windows.GetListContentSize(list, width, height);
    const SScreenRect strip = m_windows.GetRect(list);
    // The strip is fitted to its content and the menu around it gets the same right edge. With a
    // left edge of 40 and a content width of 180, both end at 220.
    m_windows.SetBounds(list, strip.left, strip.top, strip.left + width, strip.bottom);
    const SScreenRect menu = m_windows.GetRect(GWID_MENU_CONTAINERMENU);
    m_windows.SetBounds(GWID_MENU_CONTAINERMENU, menu.left, menu.top, strip.left + width, menu.bottom);
    // Must be set before PlaceContainerMenu, which returns at once when m_container is null.
    m_container = carrier;
    // Placed now too: a strip opened after a purchase, with the view still,
    // would otherwise wait in the screen's corner for the next scroll.
    PlaceContainerMenu();
    // The slots passed on are those of the buying place, which need not be the carrier whose strip
    // was just opened.
    if (m_buyPlace != nullptr && m_windows.IsOpen(GWID_MENU_BUYMENU)) {
        m_buyList.ProjectBought(LoadedSlots(ContainerOf(m_buyPlace)));
    }
}

// The carrier and the selected unit are cleared even when the window is already closed, so a
// selection does not outlive its strip.
void CGuiMediator::CloseContainerMenu()
{
    if (m_windows.IsOpen(GWID_MENU_CONTAINERMENU)) {
        m_windows.Close(GWID_MENU_CONTAINERMENU, true);
    }
    m_container = nullptr;
    m_selectedContainerUnit = nullptr;
}

// The strip needs at least one loaded stack, while the buy menu needs just a container at a buying
// place, so an empty one can still be bought into. Both show methods toggle, so a repeated call
// for the same stack closes what the first one opened.
void CGuiMediator::ShowStackMenus(CUnitCommander* ownStack)
{
    CContainer* container = ContainerOf(ownStack);
    if (container != nullptr && !container->GetStacks().empty()) {
        ShowContainerMenu(container);
    } else {
        CloseContainerMenu();
    }
    const CGameWorld* world = CGameWorld::GetInstance();
    // A non-null container implies a non-null ownStack, because ContainerOf returns null for a
    // null stack. That makes this the check that guards the ownStack accesses.
    if (container != nullptr && world != nullptr && ownStack->GetPrototype() != nullptr &&
        world->IsBuyingPlace(ownStack->GetPrototype()->GetName())) {
        ShowBuyMenu(container, false);
    } else {
        CloseBuyMenu(false);
    }
}

void CGuiMediator::RefreshBlockedMarks()
{
    const CContainer* container = ContainerOf(m_container);
    if (container == nullptr) {
        return;
    }
    const std::vector<CUnitCommander*>& stacks = container->GetStacks();
    for (unsigned i = 0; i < stacks.size(); ++i) {
        // The mark shows for a stack with no move points left and is hidden for a null stack.
        m_windows.SetRowVisible(GWID_SCROLLBARCONTAINER_CONTAINERMENU, i, GWID_LABELFIELD_CONTAINERMENUUNITBLOCKED,
                                stacks[i] && !(stacks[i]->GetMovePoints() > 0.0f));
    }
}

// Subtracting the view offset turns the carrier's position into screen coordinates, and the strip
// height lifts the menu above it. A carrier at (900, 640) with offsets (300, 200) and a strip 48
// high puts the menu at (600, 392). The blocked marks are refreshed on the same occasion.
void CGuiMediator::PlaceContainerMenu()
{
    if (m_container == nullptr || m_container->IsRemoved() || !m_windows.IsOpen(GWID_MENU_CONTAINERMENU)) {
        return;
    }
    const int stripHeight = m_windows.GetRect(GWID_SCROLLBARCONTAINER_CONTAINERMENU).Height();
    const CVector3 position = m_container->GetPosition();
    m_windows.MoveTo(
        GWID_MENU_CONTAINERMENU, static_cast<int>(position.x - static_cast<float>(m_viewOffsetX)),
        static_cast<int>(position.y - static_cast<float>(m_viewOffsetY) - static_cast<float>(stripHeight)));
    RefreshBlockedMarks();
}

void CGuiMediator::ClearContainerMenuRow(int row)
{
    if (row < 0) {
        return;
    }
    const GWID list = GWID_SCROLLBARCONTAINER_CONTAINERMENU;
    const auto r = static_cast<unsigned>(row);
    m_windows.SetRowUnitPicture(list, r, GWID_LABELFIELD_CONTAINERMENUBUTTONTEXTURE, "");
    m_windows.SetRowText(list, r, GWID_LABELFIELD_CONTAINERMENUSTACKSIZE, "");
    // Value 0 makes OnContainerRowClicked ignore the row. The stack in the container is not
    // touched here.
    m_windows.SetRowValue(list, r, GWID_COMMONBUTTON_CONTAINERMENU, 0);
    m_windows.ResetList(list);
}

void CGuiMediator::OnContainerRowClicked(int index)
{
    // Only the row part of the index is used, so unlike in OnBuyUnit the mouse button makes no
    // difference.
    const unsigned listRow = static_cast<unsigned>(index) & 0xFFFFu;
    const uintptr_t value =
        m_windows.GetRowValue(GWID_SCROLLBARCONTAINER_CONTAINERMENU, listRow, GWID_COMMONBUTTON_CONTAINERMENU);
    const CContainer* container = ContainerOf(m_container);
    // A cleared row, or one whose stack has left since.
    if (container == nullptr || value == 0 || value > container->GetStacks().size()) {
        return;
    }
    m_selectedContainerUnit = container->GetStacks()[value - 1];
}

} // namespace Korvath::Game::Gui
