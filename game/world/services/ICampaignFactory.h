// Makes the campaign of a campaign mission; the campaign class installs it.
#pragma once

#include <memory>

namespace Korvath::Game {

class IWorldCampaign;

class ICampaignFactory {
public:
    virtual ~ICampaignFactory() = default;
    // Null when no campaign can be made.
    virtual std::unique_ptr<IWorldCampaign> CreateCampaign() = 0;
};

} // namespace Korvath::Game
