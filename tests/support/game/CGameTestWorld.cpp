/*
 * Runs the real game singletons for a test. Start resets the random seed and id counters, then
 * creates the event manager, the world and two players; LoadLevel and Place need that world, and
 * the accessors reach through it to its level and grid. The world gets raw player pointers while
 * this object owns the players, which therefore have to outlive it.
 */
#include "tests/support/game/CGameTestWorld.h"

#include "engine/os/Random.h"
#include "engine/rendering/math/CVector3.h"
#include "game/prototypes/CPrototypeDatabase.h"
#include "game/prototypes/CPrototypeUnit.h"
#include "game/units/CUnitCommander.h"
#include "game/units/CUnitMember.h"
#include "game/world/CEventManager.h"
#include "game/world/CGameObject.h"
#include "game/world/CGameWorld.h"
#include "game/world/CGrid.h"
#include "game/world/CGridTile.h"
#include "game/world/CPlayer.h"
#include "game/world/level/CLevel.h"
#include "game/world/level/CLevelFileWriter.h"
#include "game/world/level/SLevelFile.h"

#include <gtest/gtest.h>

#include <string>

namespace Support {

using namespace Korvath::Game;
using Korvath::Prototypes::CPrototypeDatabase;
using Korvath::Prototypes::CPrototypeUnit;

CGameTestWorld::CGameTestWorld() = default;

CGameTestWorld::~CGameTestWorld()
{
    // The body runs before the members are destroyed, so the world is gone before the players and
    // the folder are.
    Leave();
}

void CGameTestWorld::Start(const SWorldServices& services)
{
    Os::SRand(1);
    CGameObject::ResetIdCounter();
    CPlayer::ResetIdCounter();
    CEventManager::CreateInstance();
    CGameWorld& world = CGameWorld::CreateInstance(services);
    // Made after the reset: levels name their owners by player id.
    m_human = std::make_unique<CPlayer>(0);
    m_enemy = std::make_unique<CPlayer>(1);
    world.AddPlayer(m_human.get());
    world.AddPlayer(m_enemy.get());
    world.SetViewingPlayer(m_human.get());
}

void CGameTestWorld::LoadLevel(const SLevelFile& file)
{
    CGameWorld& world = *CGameWorld::GetInstance();
    std::string error;
    // The record goes through a real file, so the level is built by the same loader that reads any
    // level from disk.
    const std::string path = m_folder / "test.lvl";
    EXPECT_TRUE(CLevelFileWriter::WriteFile(path, file, error)) << error;
    EXPECT_TRUE(world.LoadLevelFile(path.c_str())) << world.GetLoadError();
}

void CGameTestWorld::Leave()
{
    CGameWorld::DestroyInstance();
    CEventManager::DestroyInstance();
}

CUnitCommander* CGameTestWorld::Place(const char* prototype, CPlayer* owner, int column, int row, int members)
{
    const auto* unit = CPrototypeDatabase::GetInstance()->GetPrototypeAs<CPrototypeUnit>(prototype);
    EXPECT_NE(unit, nullptr) << prototype;
    auto* first = new CUnitMember(unit, owner);
    // A new member already has a stack of its own; the first one's becomes the result and each
    // extra member's is merged into it. With members = 3 the loop runs for 1 and 2, and a count
    // below 1 still gives one member.
    CUnitCommander* stack = first->GetStack();
    for (int i = 1; i < members; ++i) {
        auto* extra = new CUnitMember(unit, owner);
        extra->GetStack()->MergeInto(stack);
    }
    float x = 0.0f;
    float y = 0.0f;
    Grid().GetTileCenter(column, row, &x, &y);
    // Depth is the negated row, so a stack on row 4 gets z = -4.
    stack->SetPosition(CVector3{x, y, -static_cast<float>(row)});
    EXPECT_TRUE(stack->PlaceOnMap(&Level(), false));
    return stack;
}

CGrid& CGameTestWorld::Grid() const
{
    return *Level().GetGrid();
}

CLevel& CGameTestWorld::Level() const
{
    return *CGameWorld::GetInstance()->GetLevel();
}

CGridTile* CGameTestWorld::Tile(int column, int row) const
{
    return Grid().GetTile(column, row);
}

void CGameTestWorld::Reveal(CPlayer* player)
{
    for (int row = 0; row < Grid().GetRows(); ++row) {
        for (int column = 0; column < Grid().GetColumns(); ++column) {
            Grid().GetTile(column, row)->AddViewer(player);
        }
    }
}

} // namespace Support
