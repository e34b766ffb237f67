// Gives the game world a fresh campaign for each campaign level or save.
#pragma once

#include "game/missions/CCampaign.h"
#include "game/world/services/ICampaignFactory.h"

#include <memory>

namespace Korvath::Game {

class CCampaignFactory final : public ICampaignFactory {
public:
    std::unique_ptr<IWorldCampaign> CreateCampaign() override { return std::make_unique<CCampaign>(); }
};

} // namespace Korvath::Game
