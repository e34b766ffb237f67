// The mission menu (goals, tip, new unit types) and the mission-end dialog.
#include "app/CGuiMediator.h"

#include "app/GuiWidgetNames.h"
#include "app/MediatorTexts.h"
#include "app/MissionEndTexts.h"
#include "engine/rendering/math/CColor.h"
#include "game/missions/CMission.h"
#include "game/missions/goals/CMissionGoal.h"
#include "game/prototypes/CPrototypeDatabase.h"
#include "game/prototypes/CPrototypeUnit.h"
#include "game/units/CUnitCommander.h"
#include "game/world/CGameWorld.h"
#include "game/world/CPlayer.h"
#include "game/world/IWorldCampaign.h"

#include <algorithm>
#include <array>

namespace Korvath::Game::Gui {
namespace {

// Shows the state of the current mission and the dialogs that end a mission or game.
// ComputeNewUnitTypes stores the new unit types for each player in m_newUnitTypes, and
// FillMissionMenu later reads the entry of the human side, so types computed afterwards appear at
// the next fill. Goals are coloured by their state. The end dialogs take their texts from the
// outcome and, for a mission, from whether it is the campaign's last.
constexpr uint32_t GoalAchieved = 0xFF00FF00u;
constexpr uint32_t GoalFailed = 0xFFFF0000u;
constexpr uint32_t GoalOpen = 0xFFFFFFFFu;

// The order of the labels is the order of the goals: goal i is written to label i.
const std::array<GWID, 6>& GoalLabels()
{
    static const std::array<GWID, 6> labels{GWID_LABELFIELD_MISSIONMENUGOAL1, GWID_LABELFIELD_MISSIONMENUGOAL2,
                                            GWID_LABELFIELD_MISSIONMENUGOAL3, GWID_LABELFIELD_MISSIONMENUGOAL4,
                                            GWID_LABELFIELD_MISSIONMENUGOAL5, GWID_LABELFIELD_MISSIONMENUGOAL6};
    return labels;
}

// Takes the first player on side 0, or null if there is none.
const CPlayer* HumanSide(const CGameWorld& world)
{
    for (const CPlayer* player : world.GetPlayers()) {
        if (player && player->GetSide() == 0) {
            return player;
        }
    }
    return nullptr;
}

} // namespace

// Collects, for each player, the types of the stacks on hand that the campaign calls new to that
// player. An existing entry is replaced, but without a campaign the earlier entries stay as they
// were.
void CGuiMediator::ComputeNewUnitTypes()
{
    CGameWorld* world = CGameWorld::GetInstance();
    const IWorldCampaign* campaign = world ? world->GetCampaign() : nullptr;
    if (campaign == nullptr) {
        return;
    }
    for (CPlayer* player : world->GetPlayers()) {
        std::vector<CUnitCommander*> stacks;
        world->GetUnits(player, stacks);
        std::vector<int> ids;
        for (const CUnitCommander* stack : stacks) {
            const Prototypes::CPrototypeUnit* unit = stack ? stack->GetPrototype() : nullptr;
            // The search keeps each type once, in order of first appearance: new types 4, 7, 4
            // give the ids 4, 7.
            if (unit && campaign->IsUnitNew(unit->GetId(), player) &&
                std::find(ids.begin(), ids.end(), unit->GetId()) == ids.end()) {
                ids.push_back(unit->GetId());
            }
        }
        m_newUnitTypes[player] = std::move(ids);
    }
}

void CGuiMediator::ShowMissionMenu(bool show)
{
    if (!show) {
        m_windows.Close(GWID_MENU_MISSIONMENU, false);
        return;
    }
    HideInGameMenus();
    m_windows.Open(GWID_MENU_MISSIONMENU, "GWID_MENU_MISSIONMENU");
    FillMissionMenu();
}

void CGuiMediator::FillMissionMenu()
{
    const CGameWorld* world = CGameWorld::GetInstance();
    const CMission* mission = CurrentCampaignMission();
    if (world == nullptr || mission == nullptr) {
        return;
    }
    const std::vector<CMissionGoal*> goals = mission->GetGoals(world->GetCurrentPlayer());
    // The loop runs over the labels rather than the goals, so labels without a goal are blanked
    // and lose text from an earlier fill. Goals past the sixth are not shown.
    for (std::size_t i = 0; i < GoalLabels().size(); ++i) {
        const GWID label = GoalLabels()[i];
        if (i >= goals.size() || goals[i] == nullptr) {
            m_windows.SetText(label, "");
            continue;
        }
        const CMissionGoal& goal = *goals[i];
        // Achieved is tested first, so it wins if a goal reports both states.
        m_windows.SetTextColour(label, goal.IsAchieved() ? GoalAchieved : goal.IsFailed() ? GoalFailed : GoalOpen);
        m_windows.SetText(label, "- " + goal.GetDescription());
    }
    m_windows.SetText(GWID_LABELFIELD_MISSIONMENUTIP, mission->GetTip());
    std::string names;
    const auto entry = m_newUnitTypes.find(HumanSide(*world));
    const Prototypes::CPrototypeDatabase* database = Prototypes::CPrototypeDatabase::GetInstance();
    if (entry != m_newUnitTypes.end() && database != nullptr) {
        for (const int id : entry->second) {
            // The lookup by id is not limited to units; the cast gives null for a prototype of
            // another kind, and LocalizedName then receives that null.
            const auto* unit = dynamic_cast<const Prototypes::CPrototypeUnit*>(database->GetPrototypeById(id));
            names += (names.empty() ? "" : ", ") + LocalizedName(unit);
        }
    }
    // A dash stands in when there are no new types, no entry for the human side or no database.
    m_windows.SetText(GWID_LABELFIELD_MISSIONMENUNEWUNITS, names.empty() ? "-" : names);
}

// Hiding closes both windows whatever won says, so the caller need not know which one was shown.
void CGuiMediator::ShowGameEndMenu(bool show, bool won)
{
    const GWID menu = won ? GWID_MENU_GAMEWON : GWID_MENU_GAMELOST;
    if (!show) {
        m_windows.Close(GWID_MENU_GAMEWON, true);
        m_windows.Close(GWID_MENU_GAMELOST, true);
        return;
    }
    m_windows.Open(menu, won ? "GWID_MENU_GAMEWON" : "GWID_MENU_GAMELOST");
    m_windows.SetText(GWID_LABELFIELD_GAMEENDMENU, LocalizedText(won ? "ID_GUI_GAMEWON_TEXT" : "ID_GUI_GAMELOST_TEXT"));
}

void CGuiMediator::ShowMissionEndDialog(bool won, bool defeated)
{
    // In tutorial mode nothing is shown and m_missionEndShown keeps its value.
    if (m_tutorialMode) {
        return;
    }
    HideInGameMenus();
    const CGameWorld* world = CGameWorld::GetInstance();
    const IWorldCampaign* campaign = world ? world->GetCampaign() : nullptr;
    // Without a campaign the mission counts as not the last one.
    const SMissionEndTexts texts = MissionEndTextsOf(won, defeated, campaign && campaign->IsLastMission());
    m_windows.ShowMessageDialog(texts.dialog, LocalizedText(texts.text), texts.code);
    // The caption is written after the dialog is shown, and m_askingDialog then records which
    // dialog is waiting for an answer.
    m_windows.SetText(GWID_LABELFIELD_MESSAGEDIALOG_CAPTION_TEXT, LocalizedText(texts.caption));
    m_askingDialog = texts.dialog;
    m_missionEndShown = true;
}

} // namespace Korvath::Game::Gui
