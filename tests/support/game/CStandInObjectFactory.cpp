#include "tests/support/game/CStandInObjectFactory.h"

#include "game/world/level/CLevel.h"
#include "tests/support/game/CStandInCity.h"
#include "tests/support/game/CStandInStack.h"

namespace Support {

namespace {

// A bridge stands in as a plain game object of its type.
class CStandInBridge final : public Korvath::Game::CGameObject {
public:
    CStandInBridge()
        : CGameObject(TypeBridge)
    {}
};

} // namespace

void CStandInObjectFactory::CreateBridge(Korvath::Game::CLevel& level, Korvath::Game::CGridTile& tile,
                                         const Korvath::Prototypes::CPrototypeBridge& prototype, int frame)
{
    static_cast<void>(level);
    static_cast<void>(prototype);
    static_cast<void>(frame);
    // The pointer is not kept, since the tests look only at the tile noted below.
    new CStandInBridge();
    bridgeTiles.push_back(&tile);
}

Korvath::Game::IWorldCity* CStandInObjectFactory::CreateCity(Korvath::Game::CLevel& level, const std::string& name,
                                                             const Korvath::Prototypes::CPrototypeCity* type)
{
    static_cast<void>(level);
    auto* city = new CStandInCity(name, type);
    cities.push_back(city);
    return city;
}

bool CStandInObjectFactory::CreateUnits(Korvath::Game::CLevel& level, const Korvath::Game::SUnitPlacement& placement)
{
    auto* stack = new CStandInStack(placement.unit, placement.owner, placement.tile);
    stack->members = placement.stackSize;
    stack->cargo = placement.cargo;
    stack->facing = placement.facing;
    stack->x = placement.x;
    stack->y = placement.y;
    stack->z = placement.z;
    // Registered after its fields are filled, so the level receives a stack with its members,
    // cargo and position already set.
    level.RegisterUnit(stack);
    stacks.push_back(stack);
    return true;
}

} // namespace Support
