// What the game world asks of the mission being played: victory and defeat,
// goal credits and counts, mission targets, start credits and music.
#pragma once

#include <string>
#include <vector>

namespace Korvath::Game {

class CCity;
class CPlayer;
class CUnitCommander;

class IWorldMission {
public:
    virtual ~IWorldMission() = default;

    virtual bool IsWon(CPlayer* player) = 0;
    virtual bool IsLost(CPlayer* player) = 0;
    // The credits of each goal of the player achieved and not credited
    // before; those goals count as credited from now on.
    virtual std::vector<int> CollectNewlyAchievedGoalCredits(CPlayer* player) = 0;
    virtual int GetAchievedGoalCount(CPlayer* player) const = 0;
    // Whether one of the player's goals names the stack or city as target.
    virtual bool IsTargetUnit(CPlayer* player, CUnitCommander* stack) const = 0;
    virtual bool IsTargetCity(CPlayer* player, CCity* city) const = 0;
    // Unscaled: the world gives the opponent's side a tenth.
    virtual int GetStartCredits(int party) const = 0;
    // Empty for none.
    virtual const std::string& GetMusicFile() const = 0;
};

} // namespace Korvath::Game
