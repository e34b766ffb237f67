// The services a game world is built with, made once by the application:
// the end-turn command, the world's sounds, the campaign, the objects a
// level places and the players.
#pragma once

#include "game/ai/CPlayerFactory.h"
#include "game/missions/CCampaignFactory.h"
#include "game/missions/CMapObjectFactory.h"
#include "game/units/CUnitObjectFactory.h"
#include "game/world/services/CWindowTurnCommand.h"
#include "game/world/services/SWorldServices.h"

#include <memory>

namespace Audio {
class CAudioManager;
}

namespace Korvath::Game {
class CAudioWorldSounds;
}

class CGameServices {
public:
    // Without an audio manager the world's sounds are the silent stand-in.
    explicit CGameServices(Audio::CAudioManager* audio);
    ~CGameServices();
    CGameServices(const CGameServices&) = delete;
    CGameServices& operator=(const CGameServices&) = delete;

    // The GUI calls of the world go to the silent stand-in until the in-game
    // panels install the mediator.
    Korvath::Game::SWorldServices WorldServices();
    Korvath::Game::CPlayerFactory& Players() { return m_players; }

private:
    Korvath::Game::CWindowTurnCommand m_turnCommand;
    std::unique_ptr<Korvath::Game::CAudioWorldSounds> m_sounds;
    Korvath::Game::CCampaignFactory m_campaigns;
    Korvath::Game::CUnitObjectFactory m_units;
    Korvath::Game::CMapObjectFactory m_objects{&m_units};
    Korvath::Game::CPlayerFactory m_players;
};
