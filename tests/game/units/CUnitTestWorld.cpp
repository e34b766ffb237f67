/*
 * Builds a world to play in from rows of text. The level goes the way of a real one: it is written
 * to a temporary file and read by the world's own loader, but with plain tiles only; the
 * constructor then paints terrain, roads and the city over them from the characters. The other
 * methods find the level through the CGameWorld singleton, so they work only while that instance
 * exists, and two of these worlds must not overlap.
 */
#include "tests/game/units/CUnitTestWorld.h"

#include "engine/os/Random.h"
#include "engine/rendering/CVector3.h"
#include "game/prototypes/CPrototypeDatabase.h"
#include "game/prototypes/CPrototypeTerrain.h"
#include "game/units/CUnitCommander.h"
#include "game/units/CUnitMember.h"
#include "game/world/CGameObject.h"
#include "game/world/CEventManager.h"
#include "game/world/CGameWorld.h"
#include "game/world/CGrid.h"
#include "game/world/CGridTile.h"
#include "game/world/CLevel.h"
#include "game/world/CLevelFileWriter.h"
#include "game/world/SLevelFile.h"
#include "game/world/CPlayer.h"
#include "tests/game/units/UnitPrototypes.h"

#include <gtest/gtest.h>

namespace UnitTests {

using namespace Korvath::Game;
using Korvath::Prototypes::CPrototypeDatabase;
using Korvath::Prototypes::CPrototypeTerrain;

std::vector<std::string> CUnitTestWorld::DefaultMap()
{
    return std::vector<std::string>(8, std::string(8, '.'));
}

CUnitTestWorld::CUnitTestWorld(const std::vector<std::string>& rows)
{
    // The prototypes come first: the level file names "plain", and the painting below looks up its
    // terrains, road and city in the database.
    LoadUnitPrototypes();
    // The seed and both id counters are reset before any player or unit is created, so that each
    // world starts with the same ids and random numbers.
    Os::SRand(1);
    CGameObject::ResetIdCounter();
    CPlayer::ResetIdCounter();
    CEventManager::CreateInstance();
    CGameWorld& world = CGameWorld::CreateInstance();
    m_human = std::make_unique<CPlayer>(0);
    m_enemy = std::make_unique<CPlayer>(1);
    world.AddPlayer(m_human.get());
    world.AddPlayer(m_enemy.get());
    world.SetViewingPlayer(m_human.get());

    // A level of plain tiles of the map's size; the terrains, roads and the
    // city follow from the rows afterwards.
    SLevelFile file;
    file.prototypes = {{0, "plain"}};
    file.cities = {"no city"};
    file.roads = {"no road"};
    file.picture = "data/levels/test.png";
    file.tileWidth = 64.0f;
    file.sideHeight = 36.0f;
    file.capHeight = 18.0f;
    file.yOffset = 18.0f;
    file.rows = static_cast<int>(rows.size());
    // The first row sets the width and the painting loop indexes each row by it, so no row may be
    // shorter than the first. An empty list gives a grid of 0 by 0.
    file.columns = rows.empty() ? 0 : static_cast<int>(rows.front().size());
    file.tiles.resize(static_cast<std::size_t>(file.rows) * static_cast<std::size_t>(file.columns));
    std::string error;
    const std::string path = m_folder / "test.lvl";
    EXPECT_TRUE(CLevelFileWriter::WriteFile(path, file, error)) << error;
    EXPECT_TRUE(world.LoadLevelFile(path.c_str())) << world.GetLoadError();

    const auto& database = *CPrototypeDatabase::GetInstance();
    const auto* plain = database.GetPrototypeAs<CPrototypeTerrain>("plain");
    const auto* hill = database.GetPrototypeAs<CPrototypeTerrain>("hill");
    const auto* sea = database.GetPrototypeAs<CPrototypeTerrain>("sea");
    for (int row = 0; row < file.rows; ++row) {
        for (int column = 0; column < file.columns; ++column) {
            CGridTile* tile = Tile(column, row);
            const char kind = rows[row][column];
            // Any character other than '~' and 'h' gives plain, so a road or fort tile always lies
            // on plain ground.
            tile->SetTerrain(kind == '~' ? sea : kind == 'h' ? hill : plain);
            tile->SetRoadId(kind == '=' ? database.GetRoadId("road") : 0);
            // Index 0 is the "no city" entry, the first one listed in file.cities.
            tile->SetCityIndex(kind == 'f' ? database.GetCityIndex("ID_CITY_FORT") : 0);
        }
    }
}

// The singletons go in the reverse order of their creation. The players are destroyed only after
// this body, so the world never outlives the players it was given by pointer.
CUnitTestWorld::~CUnitTestWorld()
{
    CGameWorld::DestroyInstance();
    CEventManager::DestroyInstance();
}

CGrid& CUnitTestWorld::Grid() const
{
    return *Level().GetGrid();
}

CLevel& CUnitTestWorld::Level() const
{
    return *CGameWorld::GetInstance()->GetLevel();
}

CGridTile* CUnitTestWorld::Tile(int column, int row) const
{
    return Grid().GetTile(column, row);
}

void CUnitTestWorld::Center(int column, int row, float* x, float* y) const
{
    Grid().GetTileCenter(column, row, x, y);
}

// The reachable-tile search enters only tiles that are visible to the stack's owner, so a test
// that moves a stack calls this first.
void CUnitTestWorld::Reveal(CPlayer* player)
{
    for (int row = 0; row < Grid().GetRows(); ++row) {
        for (int column = 0; column < Grid().GetColumns(); ++column) {
            Grid().GetTile(column, row)->AddViewer(player);
        }
    }
}

// Each new member brings a stack of its own, and the extra ones are merged into the first: three
// members take two merges. A count below one still gives a stack of one.
CUnitCommander* CUnitTestWorld::Place(const char* prototype, CPlayer* owner, int column, int row, int members)
{
    auto* first = new CUnitMember(Unit(prototype), owner);
    CUnitCommander* stack = first->GetStack();
    for (int i = 1; i < members; ++i) {
        auto* extra = new CUnitMember(Unit(prototype), owner);
        extra->GetStack()->MergeInto(stack);
    }
    float x = 0.0f;
    float y = 0.0f;
    Center(column, row, &x, &y);
    // Depth follows the row, so row 2 gives z = -2. PlaceOnMap is given no tile, so the position
    // has to be set before it.
    stack->SetPosition(CVector3{x, y, -static_cast<float>(row)});
    EXPECT_TRUE(stack->PlaceOnMap(&Level(), false));
    return stack;
}

} // namespace UnitTests
