#include "game/missions/CBridge.h"

#include "engine/archive/CArchive.h"
#include "game/missions/IBridgeView.h"
#include "game/missions/IMapObjectViews.h"
#include "game/units/CUnitCommander.h"
#include "game/world/CGridTile.h"

namespace Korvath::Game {

CBridge::CBridge(const Prototypes::CPrototypeBridge* prototype, CGridTile* tile)
    : CGameObject(TypeBridge)
    , m_prototype(prototype)
    , m_tile(tile)
    , m_view(GetMapObjectViews().CreateBridgeView(*this))
{}

// The view leaves the level picture with its node.
CBridge::~CBridge() = default;

void CBridge::SetState(int state)
{
    m_state = state == Destroyed ? Destroyed : Intact;
    m_view->SetState(IsIntact(), false);
    if (m_tile == nullptr) {
        return;
    }
    m_tile->SetBridgeIntact(IsIntact());
    // The stack goes down with the bridge; its deletion waits for the end
    // of the turn, so whoever holds it may still read it until then.
    if (CUnitCommander* stack = m_tile->GetUnit(); stack != nullptr && !IsIntact()) {
        stack->Remove();
    }
}

void CBridge::Serialize(CArchive& archive)
{
    CGameObject::Serialize(archive);
    archive.SerializeTile(m_tile);
    if (!archive.IsWriting()) {
        m_view = GetMapObjectViews().CreateBridgeView(*this);
    }
    int direction = m_view->GetDirection();
    archive.SerializeInt(direction);
    bool intact = IsIntact();
    archive.SerializeBool(intact);
    if (archive.IsWriting()) {
        return;
    }
    m_view->SetDirection(direction);
    m_state = intact ? Intact : Destroyed;
    m_view->SetState(intact, true);
    if (m_tile != nullptr) {
        m_tile->SetBridgeIntact(intact);
    }
}

} // namespace Korvath::Game
