// Makes the players of a game: the human, and the opponent whose class
// follows the mission being played (the front end installs the classes).
#pragma once

#include <memory>

namespace Korvath::Game {

class CPlayer;

class IPlayerFactory {
public:
    // Mission ids: the campaign mission number, or 1000 + the tutorial number.
    static constexpr int FirstTutorialMission = 1000;

    virtual ~IPlayerFactory() = default;
    // Side 0 the human, 1 the opponent. A loaded game passes the mission id
    // its save stored, never the one last played.
    virtual std::unique_ptr<CPlayer> CreatePlayer(int side, int missionId) = 0;
};

} // namespace Korvath::Game
