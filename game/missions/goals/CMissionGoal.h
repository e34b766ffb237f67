// One goal of a party in a mission: capture a city, destroy units, or
// destroy, repair or conquer the units standing on given tiles. Primary
// goals must all be achieved to win; secondary ones only pay credits.
#pragma once

#include "game/world/IListener.h"

#include <memory>
#include <string>
#include <utility>

class CArchive;
class CXmlDocument;

namespace Korvath::Game {

class CCity;
class CPlayer;
class CUnitCommander;

class CMissionGoal : public IListener {
public:
    // Null for a type that no goal class has.
    static std::unique_ptr<CMissionGoal> CreateGoal(const std::string& type, CPlayer* player);

    explicit CMissionGoal(CPlayer* player)
        : m_player(player)
    {}
    // Leaves the listeners when still active.
    ~CMissionGoal() override;
    CMissionGoal(const CMissionGoal&) = delete;
    CMissionGoal& operator=(const CMissionGoal&) = delete;

    bool OnGameEvent(SGameEvent* event) override;
    bool AfterGameEvent(SGameEvent* event) override;
    // Reads the goal element under the cursor.
    virtual void Load(CXmlDocument& xml);
    virtual bool IsAchieved() const { return true; }
    virtual bool IsFailed() const { return false; }
    // Joins or leaves the event manager's listeners.
    virtual void SetActive(bool active);
    // The credited flag.
    virtual void Serialize(CArchive& archive);
    virtual bool IsTargetCity(const CCity& city) const;
    virtual bool IsTargetUnit(const CUnitCommander& stack) const;

    // Null when the world has no player of the goal's party.
    CPlayer* GetPlayer() const { return m_player; }
    const std::string& GetDescription() const { return m_description; }
    void SetDescription(std::string description) { m_description = std::move(description); }
    bool IsPrimary() const { return m_primary; }
    bool IsActive() const { return m_active; }
    int GetCredits() const { return m_credits; }
    // Achieved and paid for; it never goes back.
    bool IsCredited() const { return m_credited; }
    void SetCredited() { m_credited = true; }

protected:
    // Whether the player is someone other than the goal's player.
    bool IsOtherPlayer(const CPlayer* player) const { return player != m_player; }

private:
    CPlayer* m_player;
    std::string m_description;
    bool m_primary = true;
    bool m_active = false;
    int m_credits = 0;
    bool m_credited = false;
};

} // namespace Korvath::Game
