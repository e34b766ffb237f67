/*
 * Judges a city goal by looking up the city's current owner at each check, so nothing is
 * remembered and losing the city makes the goal unachieved again.
 */
#include "game/missions/goals/CMissionGoalCaptureCity.h"

#include "engine/xml/CXmlDocument.h"
#include "game/missions/CCity.h"
#include "game/world/CGameWorld.h"
#include "game/world/CPlayer.h"

namespace Korvath::Game {

void CMissionGoalCaptureCity::Load(CXmlDocument& xml)
{
    CMissionGoal::Load(xml);
    m_cityName = xml.GetString("city");
}

bool CMissionGoalCaptureCity::IsAchieved() const
{
    CGameWorld* world = CGameWorld::GetInstance();
    const CCity* city = world != nullptr ? world->FindCity(m_cityName) : nullptr;
    // Without a world, city, owner or goal player the result is false.
    const CPlayer* owner = city != nullptr ? city->GetOwner() : nullptr;
    return owner != nullptr && GetPlayer() != nullptr && owner->GetSide() == GetPlayer()->GetSide();
}

bool CMissionGoalCaptureCity::IsTargetCity(const CCity& city) const
{
    return city.GetOwner() != GetPlayer() && city.GetName() == m_cityName;
}

} // namespace Korvath::Game
