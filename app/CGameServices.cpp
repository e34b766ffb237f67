/*
 * Owns the world's services and hands out pointers to them, so this object must outlive each
 * SWorldServices it returns.
 */
#include "app/CGameServices.h"

#include "app/CGuiMediator.h"
#include "game/world/services/CAudioWorldSounds.h"

CGameServices::CGameServices(Audio::CAudioManager* audio)
{
    if (audio) {
        m_sounds = std::make_unique<Korvath::Game::CAudioWorldSounds>(*audio);
    }
}

// Defined here because unique_ptr needs the complete sounds type to delete it.
CGameServices::~CGameServices() = default;

Korvath::Game::SWorldServices CGameServices::WorldServices()
{
    Korvath::Game::SWorldServices services;
    services.turnCommand = &m_turnCommand;
    services.sounds = m_sounds.get();
    services.campaigns = &m_campaigns;
    services.levelObjects = &m_objects;
    // Fetched anew at each call; null while no mediator exists.
    services.ui = Korvath::Game::Gui::GetGuiMediator();
    return services;
}
