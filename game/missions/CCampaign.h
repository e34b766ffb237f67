// The campaign: the missions of campaigns.xml in order (a mission's number
// is its 1-based place), the mission being played, and which unit
// prototypes each party may have in which mission.
#pragma once

#include "game/missions/CMission.h"
#include "game/missions/SUnitAvailability.h"
#include "game/world/IWorldCampaign.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class CArchive;
class CXmlDocument;

namespace Korvath::Game {

class CCampaign final : public IWorldCampaign {
public:
    CCampaign() = default;
    CCampaign(const CCampaign&) = delete;
    CCampaign& operator=(const CCampaign&) = delete;

    // Reads the file through the file-system manager. False (and no
    // missions), with GetLoadError() naming the file and the fault, when it
    // cannot be opened, is not XML or has no missions element. No mission
    // becomes current. The game world's players must exist: goals look them
    // up.
    [[nodiscard]] bool Load(const char* path) override;
    // Empty after a good load.
    const std::string& GetLoadError() const { return m_loadError; }
    // The parsed document, cursor on the root element.
    void Load(CXmlDocument& xml);

    // The named mission becomes current and active (the previous one stops
    // listening); false, with none current, for an unknown name.
    bool SetCurrentMission(const std::string& name) override;
    IWorldMission* GetCurrentMission() override { return m_current; }
    CMission* GetCurrent() const { return m_current; }
    // 1-based; -1 when there is no current mission.
    int GetCurrentMissionNumber() const;
    bool IsLastMission() const override;

    // May the player's party have the unit in the mission (null or a
    // mission of another campaign: none of the numbered ones).
    bool IsUnitAvailable(int unitId, const CMission* mission, const CPlayer* player) const;
    // The world's buy test: the current mission.
    bool IsUnitAvailable(const Prototypes::CPrototypeUnit* unit, CPlayer* player) const override;
    // Does the unit become available to the player's party in the current
    // mission.
    bool IsUnitNew(int unitId, const CPlayer* player) const override;

    const std::vector<std::unique_ptr<CMission>>& GetMissions() const { return m_missions; }

    // The current mission's name (a read makes that mission current), then
    // every mission in order.
    void Serialize(CArchive& archive);

private:
    // Sets and reports the load error; false.
    bool Refuse(const char* path, const char* problem);
    void LoadAvailability(CXmlDocument& xml);
    // 0 when the mission is not one of the list.
    int NumberOf(const CMission* mission) const;
    // Null when the party or the unit is not listed.
    const SUnitAvailability* FindAvailability(int unitId, const CPlayer* player) const;

    std::vector<std::unique_ptr<CMission>> m_missions; // in file order
    CMission* m_current = nullptr;
    std::map<int, std::map<int, SUnitAvailability>> m_availability; // party -> unit prototype id
    std::string m_loadError;
};

} // namespace Korvath::Game
