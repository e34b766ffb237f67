// What the game world asks of the campaign: reading it, choosing and giving
// out the current mission, and the units a mission makes available.
#pragma once

#include <string>

namespace Korvath::Prototypes {
class CPrototypeUnit;
}

namespace Korvath::Game {

class CPlayer;
class IWorldMission;

class IWorldCampaign {
public:
    virtual ~IWorldCampaign() = default;

    // Reads the campaign file; false when it cannot be read.
    [[nodiscard]] virtual bool Load(const char* path) = 0;
    // False (and no current mission) when the campaign has no such mission.
    virtual bool SetCurrentMission(const std::string& name) = 0;
    // Null when there is none.
    virtual IWorldMission* GetCurrentMission() = 0;
    virtual bool IsUnitAvailable(const Prototypes::CPrototypeUnit* unit, CPlayer* player) const = 0;
    // The current mission is the last of the list.
    virtual bool IsLastMission() const = 0;
    // The unit prototype (sequential id) becomes available to the player's
    // party in the current mission.
    virtual bool IsUnitNew(int unitId, const CPlayer* player) const = 0;
};

} // namespace Korvath::Game
