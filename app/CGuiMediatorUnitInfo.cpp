// The unit-info dialog: the full description of the selected stack, its
// values down to the costs and below them numbered rows for the cargo hold,
// the weapons and the special skills.
#include "app/CGuiMediator.h"

#include "app/GuiWidgetNames.h"
#include "app/MapOrders.h"
#include "app/MediatorTexts.h"
#include "engine/localization/CLocalizationManager.h"
#include "game/prototypes/CPrototypeUnit.h"
#include "game/units/CUnitCommander.h"
#include "game/world/CGameWorld.h"
#include "game/world/CGridTile.h"
#include "game/world/CPlayer.h"
#include "game/world/level/CLevel.h"

#include <sstream>
#include <vector>

namespace Korvath::Game::Gui {
namespace {

constexpr const char* DialogRowStem = "GWID_LABELFIELD_UNITINFODIALOGGENERIC";
// Highest row number that EmptyTheRest clears. Put does not check it, so a long list can run on to
// higher numbers.
constexpr int DialogRows = 16;
// Used both between two rows and as the gap below the costs label, in the units of the label
// rectangles.
constexpr int RowStep = 16;

// The dialog's numbered rows, from 1; rows past the last find no label.
class CDialogRows {
public:
    CDialogRows(IGuiWindows& windows, int x)
        : m_windows(windows)
        , m_x(x)
    {}

    // Each call uses up one row number, so the order of the calls decides which label shows which
    // text. The position is set anew each time because the same label can land at another height
    // for another unit.
    void Put(const std::string& text, int y)
    {
        const GWID row = FamilyId(DialogRowStem, m_next++, 1);
        m_windows.SetText(row, text);
        m_windows.MoveTo(row, m_x, y);
    }
    // Rows one below the other from y; one "none" row when there are no
    // lines. The place below the last row.
    int PutList(const std::vector<std::string>& lines, const std::string& none, int y)
    {
        // The "none" text takes a row number and a step of height like a real line, so whatever
        // follows is placed by the same rule in both cases.
        if (lines.empty()) {
            Put(none, y);
            return y + RowStep;
        }
        for (const std::string& line : lines) {
            Put(line, y);
            y += RowStep;
        }
        return y;
    }
    // Blanks the numbers not yet handed out, so that no text from an earlier, longer fill stays
    // readable. It has to follow the last Put. A stack with a hold, two weapons and no skills uses
    // 1 + 1 + 2 + 1 + 1 = 6 rows, and rows 7 to 16 are cleared.
    void EmptyTheRest()
    {
        for (; m_next <= DialogRows; ++m_next) {
            m_windows.SetText(FamilyId(DialogRowStem, m_next, 1), "");
        }
    }

private:
    IGuiWindows& m_windows;
    int m_x;
    int m_next = 1;
};

// Works for whatever type an output stream can print. An integer type of character size would come
// out as a letter instead of a number.
template <typename Value>
std::string Valued(const std::string& label, const Value& value)
{
    std::ostringstream line;
    line << label << ": " << value;
    return line.str();
}

} // namespace

// Closing needs neither a world nor a selection, so it is settled before either is looked up. A
// refused opening changes nothing, neither the window nor the tooltip context.
void CGuiMediator::ShowUnitInfoDialog(bool show)
{
    if (!show) {
        m_windows.Close(GWID_DIALOG_UNITINFO, true);
        return;
    }
    CGameWorld* world = CGameWorld::GetInstance();
    CLevel* level = world ? world->GetLevel() : nullptr;
    // A tile found here implies a world, which is why the condition below can use world without a
    // test of its own. That holds only while the null test on selected stays first.
    CGridTile* selected = level ? level->GetSelectedTile() : nullptr;
    // An enemy the human cannot see has nothing to describe.
    if (selected == nullptr || Korvath::App::StackSeenBy(*selected, world->GetViewingPlayer()) == nullptr ||
        !IsHumanOnTurn()) {
        return;
    }
    m_windows.Open(GWID_DIALOG_UNITINFO, "GWID_DIALOG_UNITINFO");
    // FillUnitInfoDialog takes its stack from this context and not from a parameter. The unit
    // panel uses the same context, so without this call the dialog could describe a stack left
    // there earlier.
    m_tooltipLines.SetContext(level, selected);
    FillUnitInfoDialog();
}

void CGuiMediator::FillUnitInfoDialog()
{
    const CUnitCommander* stack = m_tooltipLines.Context().hoveredUnit;
    const Prototypes::CPrototypeUnit* prototype = m_tooltipLines.Context().hoveredPrototype;
    // Leaves the labels as they are when the context holds no unit or no prototype.
    if (stack == nullptr || prototype == nullptr) {
        return;
    }
    m_windows.SetText(GWID_LABELFIELD_UNITINFODIALOGNAME, m_tooltipLines.BuildUnitNameLine());
    m_windows.SetText(
        GWID_LABELFIELD_UNITINFODIALOGDESCRIPTION,
        Localization::CLocalizationManager::GetInstance().GetText(prototype->GetDescriptionTextId().c_str()));
    // The prototype's name doubles as the file name: a prototype named "Tank" needs
    // graphics/gui/labelfields/Tank.png.
    m_windows.SetPicture(GWID_LABELFIELD_UNITINFODIALOGPICTURE,
                         "graphics/gui/labelfields/" + prototype->GetName() + ".png");
    m_windows.SetText(GWID_LABELFIELD_UNITINFODIALOGHITPOINTS,
                      Valued(Text("ID_TOOLTIPTEXT_HITPOINTS"), prototype->GetHitPoints()));
    m_windows.SetText(GWID_LABELFIELD_UNITINFODIALOGARMORTYPE, m_tooltipLines.BuildArmorTypeLine());
    m_windows.SetText(GWID_LABELFIELD_UNITINFODIALOGTARGETSIZE, m_tooltipLines.BuildTargetSizeLine());
    m_windows.SetText(GWID_LABELFIELD_UNITINFODIALOGMOVEPOINTS,
                      Valued(Text("ID_TOOLTIPTEXT_MOVEPOINTS"), prototype->GetRange()));
    m_windows.SetText(GWID_LABELFIELD_UNITINFODIALOGVISUALRANGE,
                      Valued(Text("ID_TOOLTIPTEXT_VISUALRANGE"), prototype->GetVisualRange()));
    m_windows.SetText(GWID_LABELFIELD_UNITINFODIALOGINITIATIVE,
                      Valued(Text("ID_TOOLTIPTEXT_INITIATIVE"), prototype->GetInitiative()));
    // The opponent's prices are not the human's business.
    const bool human = stack->GetOwner() != nullptr && stack->GetOwner()->GetSide() == 0;
    // A price of 0 is still shown as a number; a negative one counts as not available. A stack
    // without an owner is treated like an opponent's, since only side 0 passes as human.
    const std::string costs = prototype->GetPrice() >= 0 && human ? std::to_string(prototype->GetPrice())
                                                                  : Text("ID_TOOLTIPTEXT_NOTAVAILABLE");
    m_windows.SetText(GWID_LABELFIELD_UNITINFODIALOGCOSTS, Text("ID_TOOLTIPTEXT_COSTS") + ": " + costs);

    // All numbered rows hang on the costs label, so moving that label moves the whole block with
    // it.
    const SScreenRect costsField = m_windows.GetRect(GWID_LABELFIELD_UNITINFODIALOGCOSTS);
    const int top = costsField.top;
    CDialogRows rows(m_windows, costsField.left);
    // One step stays free above the weapons heading either way. With top at 200 and no hold, the
    // heading is at 232 and the first weapon at 248. With a hold, its row takes 216 and both move
    // down to 248 and 264.
    int y = top + RowStep;
    if (const Prototypes::SContainerRules* container = prototype->GetContainerRules()) {
        rows.Put(Valued(Text("ID_TOOLTIPTEXT_STACKSLOTS"), container->capacity), y);
        y = top + 2 * RowStep;
    }
    rows.Put(Text("ID_TOOLTIPTEXT_WEAPONS") + ":", y + RowStep);
    std::vector<std::string> weapons;
    m_tooltipLines.BuildStackWeaponLines(weapons);
    // The returned height is that of the next free row, so the skills heading follows the weapons
    // without a gap: two weapons at 248 and 264 put it at 280 and the first skill at 296.
    y = rows.PutList(weapons, Text("ID_TOOLTIPTEXT_NONE"), y + 2 * RowStep);
    rows.Put(Text("ID_TOOLTIPTEXT_SPECIALSKILLS") + ":", y);
    std::vector<std::string> skills;
    std::vector<std::string> buttonTooltips;
    m_tooltipLines.BuildMemberSkillLines(skills, buttonTooltips);
    rows.PutList(skills, Text("ID_TOOLTIPTEXT_NONE"), y + RowStep);
    rows.EmptyTheRest();
}

} // namespace Korvath::Game::Gui
