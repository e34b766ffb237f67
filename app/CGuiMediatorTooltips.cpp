// The tooltip windows: the map tooltip of the hovered tile (a unit with its
// combat forecast, the terrain or the city), the tooltips of GUI widgets and
// of a buy row, and their placement inside the screen.
#include "app/CGuiMediator.h"

#include "app/GuiWidgetNames.h"
#include "app/MapOrders.h"
#include "app/TooltipPlacement.h"
#include "engine/rendering/math/CVector3.h"
#include "game/prototypes/CPrototypeDatabase.h"
#include "game/prototypes/CPrototypeUnit.h"
#include "game/units/CContainer.h"
#include "game/units/CUnitCommander.h"
#include "game/units/CUnitMember.h"
#include "game/units/SCombatForecast.h"
#include "game/world/CGameWorld.h"
#include "game/world/CGrid.h"
#include "game/world/CGridTile.h"
#include "game/world/CPlayer.h"
#include "game/world/level/CLevel.h"

#include <sstream>
#include <string>
#include <vector>

namespace Korvath::Game::Gui {

namespace {

// Builds a list of text and picture rows for whatever the mouse is over and hands it to m_windows,
// one tooltip window at a time. ShowMapTooltip serves tiles, ShowGuiTooltip serves widgets and buy
// rows. Both put the hovered unit or prototype into the context of m_tooltipLines before the rows
// that need it, because the Build calls take no unit as argument. Rows are added in display order,
// and OpenTooltip then opens the window, measures it and moves it where needed. Both entry points
// hold back while a tooltip is open but not yet shown.
constexpr float MapTooltipDelay = 2000.0f; // ms
constexpr int BuyTooltipGap = 300;         // the buy tooltip stands left of its row
// The one GetVisibility result that counts as in sight; with another value a tile is described
// just for its city.
constexpr int VisibleState = 2;

// Rows by element, text and colour only.
void AddRow(STooltipContent& content, GWID element, const std::string& text, uint32_t colour = 0)
{
    AddTooltipRow(content, element, text, colour, TooltipKindText, TooltipLayoutBelow, 0.0f, 0.0f, nullptr);
}

void AddSeparator(STooltipContent& content, GWID separator)
{
    AddRow(content, separator, " ");
}

CPlayer* Viewer()
{
    const CGameWorld* world = CGameWorld::GetInstance();
    return world != nullptr ? world->GetViewingPlayer() : nullptr;
}

CUnitCommander* SelectedStack()
{
    const CGameWorld* world = CGameWorld::GetInstance();
    const CLevel* level = world != nullptr ? world->GetLevel() : nullptr;
    const CGridTile* tile = level != nullptr ? level->GetSelectedTile() : nullptr;
    return tile != nullptr ? tile->GetUnit() : nullptr;
}

bool IsSpecialActionControl(GWID id)
{
    return id == GWID_SIMPLEBUTTON_UNITSPECIALACTION || id == GWID_SIMPLEBUTTON_UNITSPECIALACTIONSHORTENED ||
           id == GWID_CHECKBUTTON_UNITALERTSHORTENED;
}

// The stack a list row's value names (row + 1), or null.
CUnitCommander* LoadedStack(const CUnitCommander* carrier, uintptr_t value)
{
    // Value 1 is the first stack, so a container with 2 stacks accepts 1 and 2 and rejects 3. The
    // container looked at is that of the carrier's first member.
    if (carrier == nullptr || carrier->GetMembers().empty() || value == 0) {
        return nullptr;
    }
    const CContainer* container = carrier->GetMembers().front()->GetContainer();
    if (container == nullptr || value > container->GetStacks().size()) {
        return nullptr;
    }
    return container->GetStacks()[value - 1];
}

} // namespace

// Each call uses up one element number and notes that there is something to show. ShowGuiTooltip
// resets both before it collects rows, so this belongs inside such a run.
void CGuiMediator::AddGenericTooltipRow(STooltipContent& content, const std::string& text)
{
    AddRow(content, FamilyId("GWID_LABELFIELD_TOOLTIPSGUIGENERIC", m_guiTooltipRow, 1), text);
    ++m_guiTooltipRow;
    m_guiTooltipHasRows = true;
}

void CGuiMediator::OpenTooltip(const char* name, const STooltipContent& content, const STooltipAnchor* anchor)
{
    const GWID id = GwidHash(name);
    const GWID open = m_windows.GetOpenTooltip();
    // A different open tooltip is closed first; the same one is simply given its new content.
    if (open != 0 && open != id) {
        m_windows.CloseTooltip(open);
    }
    m_windows.OpenTooltip(id, name, content);
    // Measured after opening, because the size can follow from the rows just handed over.
    SScreenRect window = m_windows.GetRect(id);
    // The buy tooltip's width follows its rows: its right edge stays at the row.
    const bool shifted = id == GWID_MENU_TOOLTIPSBUYMENU && window.Width() != BuyTooltipGap;
    if (shifted) {
        const int width = window.Width();
        // content.x lies 300 left of the buy row. For a row at 800 it is 500, and a window 260
        // wide gets left 500 + 300 - 260 = 540 and right 800, which touches the row.
        window.left = static_cast<int>(content.x) + BuyTooltipGap - width;
        window.right = window.left + width;
    }
    // The screen the tooltips stay in.
    SScreenRect screen;
    GetScreenSize(screen.right, screen.bottom);
    const bool anchored = anchor != nullptr && (anchor->id == GWID_SIMPLEBUTTON_UNITSPECIALACTION ||
                                                anchor->id == GWID_COMMONBUTTON_CONTAINERMENU);
    // Two kinds of widget pass their rectangle on; for the rest the placement works from the
    // window and the screen alone.
    const STooltipPlace place = PlaceTooltip(window, screen, anchored ? &anchor->rect : nullptr);
    // A shifted window is moved even when PlaceTooltip asks for no move, as its new left edge so
    // far exists in the local rectangle alone.
    if (place.move || shifted) {
        m_windows.MoveTo(id, place.x, place.y);
    }
}

void CGuiMediator::ShowMapTooltip(CLevel* level, CGridTile* tile, bool force)
{
    if (m_windows.WasInputTaken()) {
        m_windows.CloseTooltip(GWID_MENU_TOOLTIPS);
        return;
    }
    // The old tooltip goes as soon as the tile changes, before the checks below, so it does not
    // linger over a tile that gets none.
    if (tile != m_lastMapTooltipTile || force) {
        m_windows.CloseTooltip(GWID_MENU_TOOLTIPS);
    }
    const CPlayer* human = Viewer();
    // Ends here while a tooltip is open but not yet shown, when the tile is the same and force is
    // not set, or without a tile or level. The remembered tile is not touched, so a new tile
    // turned away by a waiting tooltip is tried again on the next call.
    if ((m_windows.GetOpenTooltip() != 0 && !m_windows.IsTooltipShown()) || (tile == m_lastMapTooltipTile && !force) ||
        tile == nullptr || level == nullptr) {
        return;
    }
    const bool visible = tile->GetVisibility(human) == VisibleState;
    // A tile out of sight still gets a tooltip when it holds a city. An index below 1 means no
    // city.
    if (!visible && tile->GetCityIndex() < 1) {
        return;
    }
    m_lastMapTooltipTile = tile;
    // Called before the hovered unit and prototype are written, so that the stack the viewer can
    // see has the last word.
    SetTooltipContext(level, tile);
    // A stack the human cannot know of is not there for the tooltip.
    STooltipContext& context = m_tooltipLines.Context();
    context.hoveredUnit = Korvath::App::StackSeenBy(*tile, human);
    context.hoveredPrototype = context.hoveredUnit != nullptr ? context.hoveredUnit->GetPrototype() : nullptr;

    STooltipContent content;
    content.delay = MapTooltipDelay;
    content.countdown = MapTooltipDelay;
    const auto offsetX = static_cast<float>(m_viewOffsetX);
    const auto offsetY = static_cast<float>(m_viewOffsetY);
    if (context.hoveredUnit != nullptr && visible) {
        const CVector3 position = context.hoveredUnit->GetPosition();
        // Map coordinates become screen coordinates by taking off the view offset: map x 1500 with
        // an offset of 1200 gives 300.
        content.x = position.x - offsetX;
        content.y = position.y - offsetY;
        ShowUnitTooltip(content);
    } else {
        float x = 0.0f;
        float y = 0.0f;
        if (level->GetGrid() != nullptr) {
            level->GetGrid()->GetTileCenter(tile->GetColumn(), tile->GetRow(), &x, &y);
        }
        content.x = x - offsetX;
        content.y = y - offsetY;
        // A tile out of sight gets this far only with a city, so the terrain is described for
        // visible tiles alone.
        if (tile->GetCityIndex() < 1) {
            ShowTerrainTooltip(content);
        } else {
            ShowCityTooltip(content);
        }
    }
    OpenTooltip("GWID_MENU_TOOLTIPS", content, nullptr);
}

void CGuiMediator::ShowUnitTooltip(STooltipContent& content)
{
    CTooltipLines& lines = m_tooltipLines;
    const STooltipContext& context = lines.Context();
    // The counter is raised before each use, so the first skill row gets number 2. Two skills, the
    // first with a tooltip of its own, take 2, 3 and 4.
    m_unitTooltipSkillRow = 1;
    AddRow(content, GWID_LABELFIELD_TOOLTIPUNITSUNITNAME, lines.BuildUnitNameLine());
    AddRow(content, GWID_LABELFIELD_TOOLTIPUNITSUNITHITPOINTS, lines.BuildHitPointsLine());
    AddRow(content, GWID_LABELFIELD_TOOLTIPUNITSUNITTYPE, lines.BuildUnitTypeLine());
    AddRow(content, GWID_LABELFIELD_TOOLTIPUNITSUNITARMORTYPE, lines.BuildArmorTypeLine());
    // The fuel row hangs on the move points row: when that line is empty, neither is shown.
    if (const std::string movePoints = lines.BuildMovePointsLine(); !movePoints.empty()) {
        AddRow(content, GWID_LABELFIELD_TOOLTIPUNITSUNITMOVEPOINTS, movePoints);
        AddRow(content, GWID_LABELFIELD_TOOLTIPUNITSUNITFUEL, lines.BuildFuelLine());
    }
    AddRow(content, GWID_LABELFIELD_TOOLTIPUNITSUNITTARGETSIZE, lines.BuildTargetSizeLine());

    int count = 0;
    if (const std::string attacks = lines.BuildAttackCountLine(count); !attacks.empty()) {
        AddSeparator(content, GWID_LABELFIELD_TOOLTIPSEPARATOR);
        // count was filled by the Build call above and is written again for the answers. Exactly 1
        // is green; other numbers, 0 among them, are red.
        AddRow(content, GWID_LABELFIELD_TOOLTIPUNITSUNITATTACKCOUNT, attacks, count == 1 ? TooltipGreen : TooltipRed);
        const std::string answers = lines.BuildCounterAttackCountLine(count);
        AddRow(content, GWID_LABELFIELD_TOOLTIPUNITSUNITCOUNTERATTACKCOUNT, answers,
               count == 1 ? TooltipGreen : TooltipRed);
    }

    std::vector<std::string> skills;
    std::vector<std::string> skillTooltips;
    const bool hasSkills = lines.BuildMemberSkillLines(skills, skillTooltips);
    if (hasSkills) {
        AddSeparator(content, GWID_LABELFIELD_TOOLTIPSEPARATOR2);
    }
    for (size_t i = 0; i < skills.size(); ++i) {
        AddRow(content, FamilyId("GWID_LABELFIELD_TOOLTIPDEBUGGINGGENERIC", ++m_unitTooltipSkillRow, 1), skills[i]);
        if (i < skillTooltips.size() && !skillTooltips[i].empty()) {
            AddRow(content, FamilyId("GWID_LABELFIELD_TOOLTIPDEBUGGINGGENERIC", ++m_unitTooltipSkillRow, 1),
                   skillTooltips[i]);
        }
    }

    std::vector<std::string> active;
    lines.BuildActiveSkillLines(active);
    for (size_t i = 0; i < active.size(); ++i) {
        AddRow(content, FamilyId("GWID_LABELFIELD_TOOLTIPUNITSUNITOWNSPECIALSKILLACTIVE", static_cast<int>(i) + 1, 1),
               active[i], TooltipGreen);
    }

    std::vector<std::string> others;
    std::vector<bool> foreign;
    // The Build call has to stand on the left: && skips its right side when the left is false, so
    // with !hasSkills first, a unit with skills would leave others empty. The separator is shared
    // with the skill rows above and must not be added twice.
    if (lines.BuildOtherSkillLines(others, foreign) && !hasSkills) {
        AddSeparator(content, GWID_LABELFIELD_TOOLTIPSEPARATOR2);
    }
    for (size_t i = 0; i < others.size(); ++i) {
        // foreign is read by the same index as others, so it has to hold a flag for each line.
        AddRow(content, FamilyId("GWID_LABELFIELD_TOOLTIPUNITSUNITOTHERSPECIALSKILLACTIVE", static_cast<int>(i) + 1, 1),
               others[i], foreign[i] ? TooltipRed : TooltipGreen);
    }

    CUnitCommander* selected = context.selectedUnit;
    CUnitCommander* hovered = context.hoveredUnit;
    // The forecast needs stacks of different owners and is reckoned with the selected one as the
    // attacker. Attack and answer are judged apart, so the attack rows can be filled while the
    // answer row is red, or the other way round.
    if (selected != nullptr && hovered != nullptr && hovered->GetOwner() != selected->GetOwner()) {
        const SCombatForecast forecast = selected->EstimateCombat(hovered);
        AddSeparator(content, GWID_LABELFIELD_TOOLTIPSEPARATOR5);
        if (forecast.attackWeapon == nullptr) {
            AddRow(content, GWID_LABELFIELD_TOOLTIPUNITDAMAGEPROGNOSIS, lines.BuildNotAttackableLine(forecast),
                   TooltipRed);
        } else {
            AddRow(content, GWID_LABELFIELD_TOOLTIPUNITDAMAGEPROGNOSIS, lines.BuildDamageLine(forecast), TooltipWhite);
            AddRow(content, GWID_LABELFIELD_TOOLTIPUNITHITPROBABILITYPROGNOSIS,
                   lines.BuildHitProbabilityLine(forecast));
        }
        if (forecast.returnWeapon == nullptr) {
            AddRow(content, GWID_LABELFIELD_TOOLTIPUNITCOUNTERDAMAGEPROGNOSIS,
                   lines.BuildNotCounterAttackableLine(forecast), TooltipRed);
        } else {
            AddRow(content, GWID_LABELFIELD_TOOLTIPUNITCOUNTERDAMAGEPROGNOSIS, lines.BuildCounterDamageLine(forecast),
                   TooltipWhite);
            AddRow(content, GWID_LABELFIELD_TOOLTIPUNITCOUNTERHITPROBABILITYPROGNOSIS,
                   lines.BuildCounterHitProbabilityLine(forecast));
        }
    }

    std::vector<std::string> loaded;
    if (const std::string label = lines.BuildContainerUnitLines(loaded); !label.empty()) {
        AddSeparator(content, GWID_LABELFIELD_TOOLTIPSEPARATOR3);
        AddRow(content, GWID_LABELFIELD_TOOLTIPUNITCONTAINERUNITLABEL, label);
        for (size_t i = 0; i < loaded.size(); ++i) {
            AddRow(content, FamilyId("GWID_LABELFIELD_TOOLTIPUNITCONTAINERUNIT", static_cast<int>(i) + 1, 1),
                   loaded[i]);
        }
    }

    // The ground is described just for a stack that is not inside a container. City rows go into
    // the same content through ShowCityTooltip. Unlike ShowTerrainTooltip, this branch adds no
    // total costs.
    if (hovered != nullptr && hovered->GetContainer() == nullptr) {
        AddSeparator(content, GWID_LABELFIELD_TOOLTIPSEPARATOR4);
        if (context.hoveredTile == nullptr || context.hoveredTile->GetCityIndex() < 1) {
            AddRow(content, GWID_LABELFIELD_TOOLTIPTERRAINNAME, lines.BuildTerrainNameLine());
            AddRow(content, GWID_LABELFIELD_TOOLTIPTERRAINFUELCOSTS, lines.BuildFuelCostsLine());
            AddRow(content, GWID_LABELFIELD_TOOLTIPTERRAINMOVEMENTCOSTS, lines.BuildMovementCostsLine());
            AddRow(content, GWID_LABELFIELD_TOOLTIPTERRAINCOVER, lines.BuildCoverLine());
        } else {
            ShowCityTooltip(content);
        }
    }
}

void CGuiMediator::ShowTerrainTooltip(STooltipContent& content)
{
    CTooltipLines& lines = m_tooltipLines;
    AddRow(content, GWID_LABELFIELD_TOOLTIPTERRAINNAME, lines.BuildTerrainNameLine());
    AddRow(content, GWID_LABELFIELD_TOOLTIPTERRAINFUELCOSTS, lines.BuildFuelCostsLine());
    AddRow(content, GWID_LABELFIELD_TOOLTIPTERRAINMOVEMENTCOSTS, lines.BuildMovementCostsLine());
    AddRow(content, GWID_LABELFIELD_TOOLTIPTERRAINCOVER, lines.BuildCoverLine());
    int total = 0;
    const std::string totalLine = lines.BuildTotalMovementCostsLine(total);
    // The call returns the text and writes the number, and both matter: an empty text ends the
    // tooltip after the plain terrain rows, while a total of 0 or less gives a single red row.
    if (totalLine.empty()) {
        return;
    }
    AddSeparator(content, GWID_LABELFIELD_TOOLTIPSEPARATOR);
    if (total <= 0) {
        AddRow(content, GWID_LABELFIELD_TOOLTIPTERRAINTOTALMOVEMENTCOSTS, totalLine, TooltipRed);
        return;
    }
    int fuel = 0;
    const std::string fuelLine = lines.BuildFuelConsumptionLine(fuel);
    // With a total of 4 and fuel 3 both rows appear in white; with a total of 4 and fuel 0 just
    // the fuel row appears, in red.
    if (fuel != 0) {
        AddRow(content, GWID_LABELFIELD_TOOLTIPTERRAINTOTALMOVEMENTCOSTS, totalLine, TooltipWhite);
        AddRow(content, GWID_LABELFIELD_TOOLTIPTERRAINTOTALFUELCOSTS, fuelLine, TooltipWhite);
    } else {
        AddRow(content, GWID_LABELFIELD_TOOLTIPTERRAINTOTALFUELCOSTS, fuelLine, TooltipRed);
    }
}

void CGuiMediator::ShowCityTooltip(STooltipContent& content)
{
    CTooltipLines& lines = m_tooltipLines;
    constexpr int32_t FlagBox[4] = {1, 2, 5, 0};
    constexpr int32_t PartBox[4] = {0, 0, 0, 3};
    // Flag and name form a pair, as do the city part and its flag further down. The first of each
    // is added with SameLine and the second with NextLine, so the order of the calls must stay.
    AddTooltipRow(content, GWID_LABELFIELD_TOOLTIPCITYFLAG, lines.BuildCityFlagLine(), 0, TooltipKindPicture,
                  TooltipLayoutSameLine, 0.0f, 0.0f, FlagBox);
    AddTooltipRow(content, GWID_LABELFIELD_TOOLTIPCITYNAME, lines.BuildCityNameLine(), 0, TooltipKindText,
                  TooltipLayoutNextLine, 0.0f, 0.0f, nullptr);
    AddRow(content, GWID_LABELFIELD_TOOLTIPCITYSIZE, lines.BuildCitySizeLine());
    AddRow(content, GWID_LABELFIELD_TOOLTIPNUMCITYPARTS, lines.BuildCityPartsLine());
    AddTooltipRow(content, GWID_LABELFIELD_TOOLTIPCITYPART, lines.BuildCityPartOccupiedLine(), 0, TooltipKindText,
                  TooltipLayoutSameLine, 0.0f, 0.0f, PartBox);
    AddTooltipRow(content, GWID_LABELFIELD_TOOLTIPCITYPARTFLAG, lines.BuildCityPartFlagLine(), 0, TooltipKindPicture,
                  TooltipLayoutNextLine, 0.0f, 0.0f, PartBox);
    AddRow(content, GWID_LABELFIELD_TOOLTIPTERRAINCOVER, lines.BuildCityCoverLine());
    AddRow(content, GWID_LABELFIELD_TOOLTIPTERRAINDAMAGEREDUCTION, lines.BuildCityDamageReductionLine());
}

void CGuiMediator::ShowGuiTooltip(const STooltipAnchor* widget, bool close)
{
    if (close) {
        m_windows.CloseTooltip(GWID_MENU_TOOLTIPSGUI);
        return;
    }
    // A tooltip that is open but not yet shown is left alone. One already shown does not end the
    // call, because a container row may still replace it.
    if (widget == nullptr || widget->id == 0 || (m_windows.GetOpenTooltip() != 0 && !m_windows.IsTooltipShown())) {
        return;
    }
    // AddGenericTooltipRow counts on from these two, so without the reset the rows would carry on
    // with the numbers of the previous widget.
    m_guiTooltipRow = 1;
    m_guiTooltipHasRows = false;
    STooltipContent content;
    int mouseX = 0;
    int mouseY = 0;
    m_windows.GetMousePosition(mouseX, mouseY);
    content.x = static_cast<float>(mouseX);
    content.y = static_cast<float>(mouseY);
    STooltipContext& context = m_tooltipLines.Context();
    if (IsSpecialActionControl(widget->id)) {
        if (const CUnitCommander* selected = SelectedStack()) {
            // Set before the lines are built, as the builder is given no unit and has to find the
            // prototype in the context.
            context.hoveredPrototype = selected->GetPrototype();
            std::vector<std::string> descriptions;
            m_tooltipLines.BuildSkillDescriptionLines(descriptions, widget->id == GWID_CHECKBUTTON_UNITALERTSHORTENED);
            for (const std::string& line : descriptions) {
                AddGenericTooltipRow(content, line);
            }
        }
    }
    // The buy tooltip has its own window. Its rows do not set m_guiTooltipHasRows, so the general
    // opening at the end is passed over for it.
    if (widget->id == GWID_COMMONBUTTON_BUYUNIT && m_windows.GetOpenTooltip() == 0) {
        FillBuyTooltip(content, *widget);
        OpenTooltip("GWID_MENU_TOOLTIPSBUYMENU", content, nullptr);
    }
    if (widget->id == GWID_COMMONBUTTON_CONTAINERMENU) {
        if (const CUnitCommander* loaded = LoadedStack(m_container, widget->value)) {
            context.hoveredPrototype = loaded->GetPrototype();
            AddGenericTooltipRow(content, m_tooltipLines.BuildUnitNameLine());
            // The new content replaces the one of the previous row.
            m_windows.CloseTooltip(GWID_MENU_TOOLTIPSGUI);
        }
    }
    // For the special action controls an open tooltip stays as it is, and the rows just collected
    // are dropped.
    if (m_windows.GetOpenTooltip() == 0 && m_guiTooltipHasRows) {
        OpenTooltip("GWID_MENU_TOOLTIPSGUI", content, widget);
    }
}

void CGuiMediator::FillBuyTooltip(STooltipContent& content, const STooltipAnchor& widget)
{
    // The position is set before the checks, so it also holds when one of them ends the method
    // without rows.
    content.x = static_cast<float>(widget.rect.left - BuyTooltipGap);
    content.y = static_cast<float>(widget.rect.top);
    const std::vector<SBuyRow>& rows = m_buyList.GetRows();
    const Prototypes::CPrototypeDatabase* database = Prototypes::CPrototypeDatabase::GetInstance();
    // The value is the row number plus 1: with 5 rows, 1 to 5 are valid and 5 reads rows[4].
    if (widget.value == 0 || widget.value > rows.size() || database == nullptr) {
        return;
    }
    const Prototypes::CPrototypeUnit* unit =
        database->GetPrototypeAs<Prototypes::CPrototypeUnit>(rows[widget.value - 1].name.c_str());
    if (unit == nullptr) {
        return;
    }
    // Has to come before the Build calls below, which describe the prototype found in the context.
    m_tooltipLines.Context().hoveredPrototype = unit;
    AddRow(content, GWID_LABELFIELD_TOOLTIPUNITSUNITNAME, m_tooltipLines.BuildUnitNameLine());
    AddSeparator(content, GWID_LABELFIELD_TOOLTIPSEPARATOR);
    // One number runs through the plain, weapon and skill rows. The five fixed rows take 1 to 5;
    // two weapons then get 6 and 7, and the first skill 8. Separators have elements of their own
    // and use up no number.
    int generic = 1;
    const auto addGeneric = [&](const std::string& text) {
        AddRow(content, FamilyId("GWID_LABELFIELD_GENERIC", generic++, 1), text);
    };
    std::ostringstream line;
    // Hands over the text and empties the stream; without that, each row would repeat the text of
    // the ones before it.
    const auto take = [&line]() {
        std::string text = line.str();
        line.str(std::string());
        return text;
    };
    line << Text("ID_TOOLTIPTEXT_HITPOINTS") << ": " << unit->GetHitPoints();
    addGeneric(take());
    addGeneric(m_tooltipLines.BuildArmorTypeLine());
    line << Text("ID_TOOLTIPTEXT_MOVEPOINTS") << ": " << unit->GetRange();
    addGeneric(take());
    // A unit without fuel needs shows the word, not the stored -1.
    line << Text("ID_TOOLTIPTEXT_FUEL") << ": ";
    if (unit->GetFuel() < 0) {
        line << Text("ID_TOOLTIPTEXT_INFINITE");
    } else {
        line << unit->GetFuel();
    }
    addGeneric(take());
    addGeneric(m_tooltipLines.BuildTargetSizeLine());

    std::vector<std::string> weapons;
    if (m_tooltipLines.BuildPrototypeWeaponLines(weapons)) {
        AddSeparator(content, GWID_LABELFIELD_TOOLTIPSEPARATOR2);
        for (const std::string& weapon : weapons) {
            addGeneric(weapon);
        }
    }
    std::vector<std::string> skills;
    if (m_tooltipLines.BuildSkillNameLines(skills)) {
        AddSeparator(content, GWID_LABELFIELD_TOOLTIPSEPARATOR3);
        for (const std::string& skill : skills) {
            addGeneric(skill);
        }
    }
    AddRow(content, GWID_LABELFIELD_TOOLTIPUNITSUNITCOSTS, std::to_string(unit->GetPrice()) + " $");
}

} // namespace Korvath::Game::Gui
