#include "app/MediatorTexts.h"

#include "engine/localization/CLocalizationManager.h"
#include "game/missions/CMission.h"
#include "game/prototypes/CPrototypeUnit.h"
#include "game/world/CGameWorld.h"
#include "game/world/CPlayer.h"

namespace Korvath::Game::Gui {

bool IsHumanOnTurn()
{
    const CGameWorld* world = CGameWorld::GetInstance();
    const CPlayer* player = world ? world->GetCurrentPlayer() : nullptr;
    return player != nullptr && player->GetSide() == 0;
}

std::string LocalizedText(const std::string& key)
{
    // Keys are 8-bit text, widened byte by byte.
    const std::wstring wide(key.begin(), key.end());
    return Localization::CLocalizationManager::GetInstance().GetText(wide.c_str());
}

std::string LocalizedName(const Prototypes::CPrototypeUnit* unit)
{
    return unit ? Localization::CLocalizationManager::GetInstance().GetText(unit->GetNameTextId().c_str())
                : std::string();
}

const CMission* CurrentCampaignMission()
{
    const CGameWorld* world = CGameWorld::GetInstance();
    // Campaigns make their missions; the seam gives only what the world needs.
    return world ? dynamic_cast<const CMission*>(world->GetCurrentMission()) : nullptr;
}

} // namespace Korvath::Game::Gui
