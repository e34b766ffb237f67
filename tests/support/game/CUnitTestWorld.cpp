/*
 * Starts a small game and paints a level from text rows, one character per tile. The order
 * matters: prototypes load first, then the game starts, a plain level of the right size is loaded,
 * and only then are tiles changed through the loaded database.
 */
#include "tests/support/game/CUnitTestWorld.h"

#include "game/prototypes/CPrototypeDatabase.h"
#include "game/prototypes/CPrototypeTerrain.h"
#include "game/world/CGrid.h"
#include "game/world/CGridTile.h"
#include "tests/support/game/CFlatLevel.h"

namespace Support {

using namespace Korvath::Game;
using Korvath::Prototypes::CPrototypeDatabase;
using Korvath::Prototypes::CPrototypeTerrain;

std::vector<std::string> CUnitTestWorld::DefaultMap()
{
    return std::vector<std::string>(8, std::string(8, '.'));
}

CUnitTestWorld::CUnitTestWorld(const std::vector<std::string>& rows)
{
    TestPrototypes().Load();
    Start();
    // A level of plain tiles of the map's size; the terrains, roads and the
    // city follow from the rows afterwards.
    const int columns = rows.empty() ? 0 : static_cast<int>(rows.front().size());
    // The first row sets the width. Other rows must be at least that long, because the loop below
    // indexes them up to it; extra characters are ignored.
    LoadLevel(CFlatLevel("plain", columns, static_cast<int>(rows.size())).File());

    const auto& database = *CPrototypeDatabase::GetInstance();
    const auto* plain = database.GetPrototypeAs<CPrototypeTerrain>("plain");
    const auto* hill = database.GetPrototypeAs<CPrototypeTerrain>("hill");
    const auto* sea = database.GetPrototypeAs<CPrototypeTerrain>("sea");
    for (int row = 0; row < static_cast<int>(rows.size()); ++row) {
        for (int column = 0; column < columns; ++column) {
            CGridTile* tile = Tile(column, row);
            const char kind = rows[row][column];
            // Characters without a case of their own become plain terrain. An 'f' thus gives
            // plain, road id 0 and the fort's city index.
            tile->SetTerrain(kind == '~' ? sea : kind == 'h' ? hill : plain);
            tile->SetRoadId(kind == '=' ? database.GetRoadId("road") : 0);
            tile->SetCityIndex(kind == 'f' ? database.GetCityIndex("ID_CITY_FORT") : 0);
        }
    }
}

CUnitTestWorld::~CUnitTestWorld()
{
    // The units leave with the world while the services are still set.
    Leave();
}

void CUnitTestWorld::Center(int column, int row, float* x, float* y) const
{
    Grid().GetTileCenter(column, row, x, y);
}

} // namespace Support
