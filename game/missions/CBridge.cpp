#include "game/missions/CBridge.h"

#include "engine/archive/CArchive.h"
#include "game/missions/IMapObjectViews.h"

namespace Korvath::Game {

CBridge::CBridge(const Prototypes::CPrototypeBridge* prototype, CGridTile* tile)
    : CGameObject(TypeBridge), m_prototype(prototype), m_tile(tile), m_view(GetMapObjectViews().CreateBridgeView(*this))
{
}

// The view leaves the level picture with its node.
CBridge::~CBridge() = default;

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
