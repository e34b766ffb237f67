// The shortened unit panel at the bottom edge: the selected stack's name,
// weapons, hit points, move points and fuel, with its special-action
// controls, and the hide menu above it.
#include "app/CGuiMediator.h"

#include "app/BottomEdgePanel.h"
#include "app/GuiWidgetNames.h"
#include "app/MediatorTexts.h"
#include "game/prototypes/CPrototypeUnit.h"
#include "game/units/CUnitCommander.h"
#include "game/world/CGameWorld.h"
#include "game/world/CGridTile.h"
#include "game/world/level/CLevel.h"

#include <vector>

namespace Korvath::Game::Gui {
namespace {

constexpr int StateEnabled = 0;
constexpr int StateDisabled = 3;
constexpr const char* PanelRowStem = "GWID_LABELFIELD_TOOLTIPUNITINFOGENERIC";

// The panel's cloned rows, numbered from 1.
class CPanelRows {
public:
    // Keeps a reference, so the content has to outlive this object.
    explicit CPanelRows(STooltipContent& content)
        : m_content(content)
    {}

    // Rows are numbered and appended in the order of the calls. A row added by Below passes no
    // place of its own, so it has to come right after the row it belongs under.
    void Add(const std::string& text, int32_t layout, float x, float y)
    {
        AddTooltipRow(m_content, FamilyId(PanelRowStem, m_next++, 1), text, TooltipWhite, TooltipKindText, layout, x, y,
                      nullptr);
    }
    void Below(const std::string& text) { Add(text, TooltipLayoutBelow, 0.0f, 0.0f); }

private:
    STooltipContent& m_content;
    int m_next = 1;
};

// Null without a world as well as without a level, so one test by the caller covers both.
CLevel* RunningLevel()
{
    CGameWorld* world = CGameWorld::GetInstance();
    return world ? world->GetLevel() : nullptr;
}

} // namespace

// Works in two ways: a given stack first becomes the tooltip context, while null shows whatever
// the context already holds. ShowUnitPanelForSelection relies on the second way after setting the
// context from the selected tile.
void CGuiMediator::ShowUnitPanel(CUnitCommander* stack)
{
    STooltipContext& context = m_tooltipLines.Context();
    if (stack != nullptr) {
        // A stack without members, or a turn that is not the human's, closes an open panel and
        // leaves the context untouched.
        if (stack->GetMembers().empty() || !IsHumanOnTurn()) {
            ShowUnitPanelForSelection(false);
            return;
        }
        // The context is filled by hand here because the stack may stand on no tile; the terrain
        // is then null.
        context.hoveredUnit = stack;
        context.hoveredPrototype = stack->GetPrototype();
        context.terrain = stack->GetTile() ? stack->GetTile()->GetTerrain() : nullptr;
        UpdateSpecialActionControls(stack);
    }
    CUnitCommander* shown = context.hoveredUnit;
    // Unlike the refusal above, this leaves a panel that is already open as it is.
    if (shown == nullptr || context.hoveredPrototype == nullptr) {
        return;
    }
    STooltipContent content;
    CPanelRows rows(content);
    // Starts the left column at x 3; the weapon rows follow below it. The hit points row later
    // starts the right column at x 312 and the same height, so the rows of the two columns must
    // not be mixed.
    rows.Add(Text("ID_TOOLTIPTEXT_WEAPONS") + ":", TooltipLayoutAt, 3.0f, 32.0f);
    std::vector<std::string> weapons;
    m_tooltipLines.BuildStackWeaponLines(weapons);
    if (weapons.empty()) {
        weapons.push_back(Text("ID_TOOLTIPTEXT_NONE"));
    }
    for (const std::string& line : weapons) {
        rows.Below(line);
    }
    rows.Add(m_tooltipLines.BuildHitPointsLine(), TooltipLayoutAt, 312.0f, 32.0f);
    rows.Below(m_tooltipLines.BuildMovePointsLine());
    rows.Below(m_tooltipLines.BuildFuelLine());

    // The two menus belong together: ShowUnitPanelForSelection(false) closes both.
    m_windows.Open(GWID_MENU_HIDEUNITINFOSHORTENED, "GWID_MENU_HIDEUNITINFOSHORTENED");
    m_windows.Open(GWID_MENU_TOOLTIPSUNITINFOSHORTENED, "GWID_MENU_TOOLTIPSUNITINFOSHORTENED");
    m_windows.SetTooltipContent(GWID_MENU_TOOLTIPSUNITINFOSHORTENED, content,
                                GWID_LABELFIELD_TOOLTIPUNITINFOUNITNAMESHORTENED);
    // These children are not among the numbered rows in content, so each is activated by its own
    // id.
    for (const GWID child : {GWID_LABELFIELD_TOOLTIPUNITINFOLEDSHORTENED, GWID_SIMPLEBUTTON_UNITINFOSHORTENED,
                             GWID_SIMPLEBUTTON_UNITSPECIALACTIONSHORTENED, GWID_CHECKBUTTON_UNITALERTSHORTENED,
                             GWID_LABELFIELD_TOOLTIPUNITINFOALERTCOOLDOWNSHORTENED}) {
        m_windows.ActivateTooltipChild(GWID_MENU_TOOLTIPSUNITINFOSHORTENED, child);
    }
    m_windows.SetText(GWID_LABELFIELD_TOOLTIPUNITINFOUNITNAMESHORTENED, m_tooltipLines.BuildUnitNameLine());
    // Asks the prototype, so the button depends on the kind of unit and not on the state of this
    // stack.
    const bool hasSkills = !context.hoveredPrototype->GetSpecialSkills().empty();
    m_windows.SetState(GWID_SIMPLEBUTTON_UNITSPECIALACTIONSHORTENED, hasSkills ? StateEnabled : StateDisabled);
    // Needed here even though a given stack has been through it above: the call with null skips
    // that branch, and the controls would otherwise not be updated for it.
    UpdateSpecialActionControls(shown);
    PlaceUnitPanelOnce();
}

// Calls ShowUnitPanel and is called by it, but without a loop: ShowUnitPanel passes only false,
// and that branch returns before calling back.
void CGuiMediator::ShowUnitPanelForSelection(bool show)
{
    if (!show) {
        m_windows.Close(GWID_MENU_TOOLTIPSUNITINFOSHORTENED, true);
        m_windows.Close(GWID_MENU_HIDEUNITINFOSHORTENED, true);
        return;
    }
    CLevel* level = RunningLevel();
    CGridTile* selected = level ? level->GetSelectedTile() : nullptr;
    // With nothing to show, an open panel is neither closed nor changed.
    if (selected == nullptr || selected->GetUnit() == nullptr || !IsHumanOnTurn()) {
        return;
    }
    m_tooltipLines.SetContext(level, selected);
    ShowUnitPanel(nullptr);
}

// A panel rebuilt after a discard keeps its definition's place.
void CGuiMediator::PlaceUnitPanelOnce()
{
    if (!m_unitPanelNotPlaced) {
        return;
    }
    // Cleared before the placing, so later calls of ShowUnitPanel leave the panel where it is.
    m_unitPanelNotPlaced = false;
    int screenWidth = 0;
    int screenHeight = 0;
    GetScreenSize(screenWidth, screenHeight);
    // The panel, the hide menu and the two show and hide buttons are placed in one call. Only the
    // height of the screen matters for it.
    const SPanelPlace place =
        PlaceAtBottomEdge(m_windows,
                          {GWID_MENU_TOOLTIPSUNITINFOSHORTENED, GWID_MENU_HIDEUNITINFOSHORTENED,
                           GWID_SIMPLEBUTTON_SHOWUNITINFOSHORTENED, GWID_SIMPLEBUTTON_HIDEUNITINFOSHORTENED},
                          screenHeight);
    m_unitPanelLeft = place.left;
    m_unitPanelTop = place.top;
}

} // namespace Korvath::Game::Gui
