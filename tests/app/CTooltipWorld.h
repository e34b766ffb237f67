// A 6 x 6 plain test world for the tooltips: a wood at (2, 1) that hides a
// quarter of a unit and costs 2.5 move points, a meadow at (1, 2) that costs
// no fuel, sea at (0, 3), and a fort over (4, 4) and (5, 4) that protects.
#pragma once

#include "game/missions/CMapObjectFactory.h"
#include "game/prototypes/CPrototypeDatabase.h"
#include "game/prototypes/CPrototypeTerrain.h"
#include "game/world/CGridTile.h"
#include "tests/support/game/CFlatLevel.h"
#include "tests/support/game/CGameTestWorld.h"
#include "tests/support/game/TestPrototypes.h"

#include <string>

namespace Support {

// Beside the shared set's terrain: a wood that hides and slows, a meadow
// that costs no fuel; the fort protects.
inline const char* const TooltipTerrain = R"(
  <terrain name="wood">
    <costs movement="2.5" fuel_enter="2" fuel_idle="1"/>
    <unitmodifiers size_modifier="0.75"/><weaponmodifiers inaccuracy_modifier="1.0" range_modifier="1.0"/>
  </terrain>
  <terrain name="meadow">
    <costs movement="1" fuel_enter="0" fuel_idle="0"/>
    <unitmodifiers size_modifier="1.0"/><weaponmodifiers inaccuracy_modifier="1.0" range_modifier="1.0"/>
  </terrain>)";

inline const char* const TooltipFort = R"(
  <citytype name="fort" visualrange="1">
    <capture can_be_captured="false"><unit type="truck" can_be_captured="true"/></capture>
    <protection size_modifier="0.6" damage_modifier="0.9"/>
  </citytype>)";

class CTooltipWorld : public CGameTestWorld {
public:
    CTooltipWorld()
    {
        SPrototypeFiles files = TestPrototypes();
        const std::string terrain = TestTerrainWith(TooltipTerrain);
        const std::string cities = TestCitiesWith(TooltipFort);
        files.terrain = terrain.c_str();
        files.cities = cities.c_str();
        files.Load();
        Korvath::Game::SWorldServices services;
        services.levelObjects = &m_objects;
        Start(services);
        CFlatLevel level("plain", 6, 6);
        level.AddCity("ID_CITY_FORT", {{4, 4}, {5, 4}});
        LoadLevel(level.File());
        const auto& database = *Korvath::Prototypes::CPrototypeDatabase::GetInstance();
        Tile(2, 1)->SetTerrain(database.GetPrototypeAs<Korvath::Prototypes::CPrototypeTerrain>("wood"));
        Tile(0, 3)->SetTerrain(database.GetPrototypeAs<Korvath::Prototypes::CPrototypeTerrain>("sea"));
        Tile(1, 2)->SetTerrain(database.GetPrototypeAs<Korvath::Prototypes::CPrototypeTerrain>("meadow"));
    }
    ~CTooltipWorld() { Leave(); }

private:
    Korvath::Game::CMapObjectFactory m_objects{nullptr};
};

} // namespace Support
