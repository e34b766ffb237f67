// One mission of the campaign as the rules see it: the goals and start
// credits of each party, a round limit, the music and the tip. The current
// mission listens to the game events and counts the rounds.
#pragma once

#include "game/missions/goals/CMissionGoal.h"
#include "game/world/IListener.h"
#include "game/world/IWorldMission.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class CArchive;
class CXmlDocument;

namespace Korvath::Game {

class CMission final : public IListener, public IWorldMission {
public:
    CMission() = default;
    // Leaves the listeners when active; deletes the goals.
    ~CMission() override;
    CMission(const CMission&) = delete;
    CMission& operator=(const CMission&) = delete;

    // Reads the mission element under the cursor. Goal players are looked
    // up in the game world, so its players must exist; a party without a
    // player gets no goals.
    void Load(CXmlDocument& xml);
    // Activates or deactivates the mission and every goal; the on-tile
    // goals take their targets from the map as it stands.
    void SetActive(bool active);

    bool OnGameEvent(SGameEvent* event) override;
    bool AfterGameEvent(SGameEvent* event) override;

    bool IsWon(CPlayer* player) override;
    bool IsLost(CPlayer* player) override;
    // Fills the newly achieved list for the player's party and marks those
    // goals credited.
    void CollectNewlyAchievedGoals(const CPlayer* player);
    std::vector<int> CollectNewlyAchievedGoalCredits(CPlayer* player) override;
    int GetAchievedGoalCount(CPlayer* player) const override { return CountAchievedGoals(player); }
    int CountAchievedGoals(const CPlayer* player) const;
    bool IsTargetUnit(CPlayer* player, CUnitCommander* stack) const override;
    bool IsTargetCity(CPlayer* player, CCity* city) const override;
    int GetStartCredits(int party) const override;
    // The goals of the player's party in file order; empty when it has none.
    std::vector<CMissionGoal*> GetGoals(const CPlayer* player) const;
    const std::vector<CMissionGoal*>& GetNewlyAchievedGoals() const { return m_newlyAchieved; }
    const std::string& GetMusicFile() const override { return m_musicFile; }

    // Active flag, rounds, then every goal of every party by party. A read
    // keeps the active flag the campaign gave: only the current mission
    // listens, whatever the file says.
    void Serialize(CArchive& archive);

    const std::string& GetName() const { return m_name; }
    const std::string& GetTip() const { return m_tip; }
    bool IsActive() const { return m_active; }
    int GetMaxRounds() const { return m_maxRounds; }
    int GetRounds() const { return m_rounds; }

private:
    using GoalList = std::vector<std::unique_ptr<CMissionGoal>>;

    void LoadCredits(CXmlDocument& xml);
    void LoadGoals(CXmlDocument& xml);
    // Null when the player or its party has no goals.
    const GoalList* FindGoals(const CPlayer* player) const;

    std::string m_name;
    std::string m_tip;
    std::map<int, GoalList> m_goals; // by party
    std::string m_musicFile;
    bool m_active = false;
    int m_maxRounds = -1;                       // -1: no limit
    int m_rounds = 0;                           // new rounds while active
    std::map<int, int> m_credits;               // start credits by party
    std::vector<CMissionGoal*> m_newlyAchieved; // not owned
};

} // namespace Korvath::Game
