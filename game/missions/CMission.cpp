/*
 * Loads one mission from XML and then answers who has won, lost or earned credits. Load finds the
 * player of each goals block in the game world and files the goals under the party number;
 * SetActive registers the mission and its goals with the event manager, so that new-round events
 * raise the round count. The queries share one lookup by the player's side and ask the goals for
 * their state at that moment. Collecting credits marks a goal, so it is handed out once.
 */
#include "game/missions/CMission.h"

#include "engine/archive/CArchive.h"
#include "engine/localization/CLocalizationManager.h"
#include "engine/xml/CXmlDocument.h"
#include "game/prototypes/CPrototype.h"
#include "game/world/CEventManager.h"
#include "game/world/CGameWorld.h"
#include "game/world/CPlayer.h"

#include <string>
#include <utility>

namespace Korvath::Game {

namespace {

std::string LocalText(const char* prefix, const std::string& name)
{
    const std::wstring key = Prototypes::CPrototype::MakeTextId(prefix, name);
    return Localization::CLocalizationManager::GetInstance().GetText(key.c_str());
}

CPlayer* FindPlayerOfParty(int party)
{
    CGameWorld* world = CGameWorld::GetInstance();
    return world != nullptr ? world->FindPlayerByParty(party) : nullptr;
}

} // namespace

CMission::~CMission()
{
    // A mission destroyed while listening has to leave the manager's list, or a later event would
    // be sent to a deleted object.
    if (m_active) {
        if (CEventManager* events = CEventManager::GetInstance()) {
            events->RemoveListener(this);
        }
    }
}

void CMission::Load(CXmlDocument& xml)
{
    m_name = xml.GetString("name");
    m_maxRounds = xml.GetIntOrDefault("max_num_rounds", -1);
    // Empty when the mission names none, as the world expects.
    m_musicFile = xml.GetStringOrDefault("music.file", "");
    // Needs m_name from above: the tip and the goal descriptions are both keyed by the mission
    // name.
    m_tip = LocalText("ID_MISSION_TIP_", m_name);
    LoadCredits(xml);
    LoadGoals(xml);
}

void CMission::LoadCredits(CXmlDocument& xml)
{
    // EnterChild and NextSibling move the cursor; restoring it puts the document back on the
    // mission element, where LoadGoals starts its own search.
    xml.PushPosition();
    for (bool block = xml.EnterChild("credits"); block; block = xml.NextSibling("credits")) {
        xml.PushPosition();
        for (bool entry = xml.EnterChild("player"); entry; entry = xml.NextSibling("player")) {
            // The first entry of a party counts.
            m_credits.emplace(xml.GetInt("party"), xml.GetInt("credits"));
        }
        xml.PopPosition();
    }
    xml.PopPosition();
}

void CMission::LoadGoals(CXmlDocument& xml)
{
    xml.PushPosition();
    for (bool block = xml.EnterChild("goals"); block; block = xml.NextSibling("goals")) {
        const int party = xml.GetInt("party");
        CPlayer* player = FindPlayerOfParty(party);
        if (player == nullptr) {
            continue; // no such side in this game: nobody to pursue the goals
        }
        xml.PushPosition();
        for (bool element = xml.EnterChild("goal"); element; element = xml.NextSibling("goal")) {
            std::unique_ptr<CMissionGoal> goal = CMissionGoal::CreateGoal(xml.GetString("type"), player);
            // An unknown goal type is dropped before it is stored, so it uses up no text number
            // and creates no empty list for the party.
            if (goal == nullptr) {
                continue;
            }
            goal->Load(xml);
            GoalList& goals = m_goals[party];
            // Counts the goals the party already has, across all its blocks. With one goal stored
            // the next gets number 2 and the prefix ID_MISSIONGOAL_2_, even if a skipped entry
            // stood between them in the file.
            const std::string number = std::to_string(goals.size() + 1);
            goal->SetDescription(LocalText(("ID_MISSIONGOAL_" + number + "_").c_str(), m_name));
            goals.push_back(std::move(goal));
        }
        xml.PopPosition();
    }
    xml.PopPosition();
}

void CMission::SetActive(bool active)
{
    if (active != m_active) {
        m_active = active;
        if (CEventManager* events = CEventManager::GetInstance()) {
            if (active) {
                events->AddListener(this);
            } else {
                events->RemoveListener(this);
            }
        }
    }
    // Runs even when the mission's own flag did not change; CMissionGoal::SetActive ignores a
    // repeat by itself.
    for (auto& [party, goals] : m_goals) {
        for (const auto& goal : goals) {
            goal->SetActive(active);
        }
    }
}

bool CMission::OnGameEvent(SGameEvent* event)
{
    if (event->type != SNewRoundEvent::TypeId) {
        return false;
    }
    ++m_rounds;
    return true;
}

bool CMission::AfterGameEvent(SGameEvent*)
{
    return false;
}

// The party number from the XML is matched against the player's side, so players of one side share
// one goal list.
const CMission::GoalList* CMission::FindGoals(const CPlayer* player) const
{
    if (player == nullptr) {
        return nullptr;
    }
    const auto entry = m_goals.find(player->GetSide());
    return entry != m_goals.end() ? &entry->second : nullptr;
}

bool CMission::IsWon(CPlayer* player)
{
    const GoalList* goals = FindGoals(player);
    // A party without goals cannot win through this check, unlike one whose goals are all
    // secondary.
    if (goals == nullptr) {
        return false;
    }
    // Secondary goals only pay: a party with none but those has won.
    for (const auto& goal : *goals) {
        if (goal->IsPrimary() && !goal->IsAchieved()) {
            return false;
        }
    }
    return true;
}

bool CMission::IsLost(CPlayer* player)
{
    // With a limit of 10 the count of 10 still passes and 11 loses. This stands before the goal
    // lookup, so the limit also ends the mission for a player without goals.
    if (m_maxRounds != -1 && m_rounds > m_maxRounds) {
        return true;
    }
    const GoalList* goals = FindGoals(player);
    if (goals == nullptr) {
        return false;
    }
    for (const auto& goal : *goals) {
        // A failed secondary goal does not lose the mission.
        if (goal->IsPrimary() && goal->IsFailed()) {
            return true;
        }
    }
    return false;
}

void CMission::CollectNewlyAchievedGoals(const CPlayer* player)
{
    // Cleared before the lookup, so a player without goals leaves an empty list and not the goals
    // of the player asked about before.
    m_newlyAchieved.clear();
    const GoalList* goals = FindGoals(player);
    if (goals == nullptr) {
        return;
    }
    for (const auto& goal : *goals) {
        // The credited flag is tested first and set at once: a goal that is achieved, undone and
        // achieved again is listed a single time.
        if (!goal->IsCredited() && goal->IsAchieved()) {
            goal->SetCredited();
            m_newlyAchieved.push_back(goal.get());
        }
    }
}

// Gives one amount per goal, in the order of GetNewlyAchievedGoals. The call uses the goals up: a
// second call returns an empty list unless another goal was achieved in between.
std::vector<int> CMission::CollectNewlyAchievedGoalCredits(CPlayer* player)
{
    CollectNewlyAchievedGoals(player);
    std::vector<int> credits;
    for (const CMissionGoal* goal : m_newlyAchieved) {
        credits.push_back(goal->GetCredits());
    }
    return credits;
}

// Counts the present state of primary and secondary goals, credited or not, so the number can fall
// again when a goal is undone.
int CMission::CountAchievedGoals(const CPlayer* player) const
{
    int count = 0;
    if (const GoalList* goals = FindGoals(player)) {
        for (const auto& goal : *goals) {
            count += goal->IsAchieved() ? 1 : 0;
        }
    }
    return count;
}

bool CMission::IsTargetUnit(CPlayer* player, CUnitCommander* stack) const
{
    if (const GoalList* goals = FindGoals(player); goals != nullptr && stack != nullptr) {
        for (const auto& goal : *goals) {
            if (goal->IsTargetUnit(*stack)) {
                return true;
            }
        }
    }
    return false;
}

bool CMission::IsTargetCity(CPlayer* player, CCity* city) const
{
    if (const GoalList* goals = FindGoals(player); goals != nullptr && city != nullptr) {
        for (const auto& goal : *goals) {
            if (goal->IsTargetCity(*city)) {
                return true;
            }
        }
    }
    return false;
}

int CMission::GetStartCredits(int party) const
{
    const auto entry = m_credits.find(party);
    return entry != m_credits.end() ? entry->second : 0;
}

std::vector<CMissionGoal*> CMission::GetGoals(const CPlayer* player) const
{
    std::vector<CMissionGoal*> list;
    if (const GoalList* goals = FindGoals(player)) {
        for (const auto& goal : *goals) {
            list.push_back(goal.get());
        }
    }
    return list;
}

void CMission::Serialize(CArchive& archive)
{
    bool active = m_active;
    archive.SerializeBool(active);
    archive.SerializeInt(m_rounds);
    // Neither parties nor goal counts are written, so a read needs the same mission already loaded
    // from XML. The map's ascending party order and the file order within a party decide which
    // goal gets which data.
    for (auto& [party, goals] : m_goals) {
        for (const auto& goal : goals) {
            goal->Serialize(archive);
        }
    }
}

} // namespace Korvath::Game
