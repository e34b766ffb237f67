// What the in-game menus look up: a key's localised text, a unit type's
// localised name and the campaign's current mission.
#pragma once

#include <string>

namespace Korvath::Prototypes {
class CPrototypeUnit;
}

namespace Korvath::Game {
class CMission;
}

namespace Korvath::Game::Gui {

// The world's current mission as the campaign made it; null without one.
const CMission* CurrentCampaignMission();

std::string LocalizedText(const std::string& key);
// The world's player on turn is the human's side (0).
bool IsHumanOnTurn();
// "" for no unit.
std::string LocalizedName(const Prototypes::CPrototypeUnit* unit);

} // namespace Korvath::Game::Gui
