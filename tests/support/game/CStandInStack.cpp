#include "tests/support/game/CStandInStack.h"

namespace Support {

CStandInStack::CStandInStack(const Korvath::Prototypes::CPrototypeUnit* prototype, Korvath::Game::CPlayer* owner,
                             Korvath::Game::CGridTile* tile)
    : CGameObject(TypeUnitCommander)
    , m_prototype(prototype)
    , m_owner(owner)
    , m_tile(tile)
{}

} // namespace Support
