// The unit stack's part of a save game.
#include "game/units/CUnitCommander.h"

#include "engine/archive/CArchive.h"
#include "engine/rendering/math/CTransform.h"
#include "game/units/CAction.h"
#include "game/units/CUnitMember.h"
#include "game/units/IUnitView.h"
#include "game/units/movement/CMoveAction.h"
#include "game/world/CGridTile.h"

namespace Korvath::Game {

// One routine both writes and reads, so the order of the calls is the save format. The tile comes
// last because taking it up uses the owner and the hidden flag, which must have been read by then.
void CUnitCommander::Serialize(CArchive& archive)
{
    CGameObject::Serialize(archive);
    archive.SerializeInt(m_fuel);
    archive.SerializeFloat(m_movePoints);
    archive.SerializeInt(m_movePreparation);
    archive.SerializeInt(m_attackPreparation);
    archive.SerializePlayer(m_owner);
    archive.SerializeContainerRef(m_container);
    SerializeView(archive);
    archive.SerializeMemberRefList(m_members);
    archive.SerializeBool(m_removing);
    archive.SerializeInt(m_weaponsBlocked);
    archive.SerializeBool(m_hidden);
    archive.SerializeInt(m_containerBlocked);
    archive.SerializeInt(m_movementBlocked);
    archive.SerializeSkillRefList(m_affectingSkills);
    archive.SerializeSkillRef(m_disablingSkill);
    SerializeActions(archive);
    if (!archive.IsWriting()) {
        ClampFuel();
    }
    ShowStackSize();
    m_view->SetHitTime(0);

    // Read into a local so that the stack does not point at a tile before sight and occupancy have
    // been set up for it.
    CGridTile* tile = m_tile;
    archive.SerializeTile(tile);
    bool occupant = tile != nullptr && tile->GetUnit() == this;
    archive.SerializeBool(occupant);
    if (!archive.IsWriting()) {
        // With no old tile, EnterTile charges neither fuel nor move points on top of the values
        // just read.
        m_tile = nullptr;
        if (tile != nullptr && !archive.Failed()) {
            // A stack saved in passing, or one whose tile is already taken, goes through EnterTile
            // and leaves the tile's occupant alone. After a failed read the stack stays without a
            // tile.
            if (occupant && tile->GetUnit() == nullptr) {
                SetTile(tile);
            } else {
                EnterTile(tile);
            }
        }
    }
}

// Works on copies, so writing leaves the view untouched. A direction outside 0 to 5 falls back to
// 0 when read: 7 becomes 0.
void CUnitCommander::SerializeView(CArchive& archive)
{
    CTransform transform = *m_view->GetLocalTransform();
    archive.SerializeTransform(transform);
    int direction = m_view->GetDirection();
    archive.SerializeInt(direction);
    if (!archive.IsWriting()) {
        m_view->SetLocalTransform(transform);
        m_view->SetDirection(direction >= 0 && direction < 6 ? direction : 0);
    }
}

void CUnitCommander::SerializeActions(CArchive& archive)
{
    unsigned count = static_cast<unsigned>(m_actions.size());
    archive.SerializeUInt(count);
    if (archive.IsWriting()) {
        for (auto& action : m_actions) {
            SerializeAction(archive, action);
        }
        return;
    }
    // Reading replaces the present actions instead of adding to them.
    ClearActions();
    // A move is the only action; a larger count is a damaged file.
    for (unsigned i = 0; i < count && i < 16 && !archive.Failed(); ++i) {
        std::unique_ptr<CAction> action;
        SerializeAction(archive, action);
        // An action that could not be made is skipped, so no null entry gets into the list.
        if (action != nullptr) {
            m_actions.push_back(std::move(action));
        }
    }
}

} // namespace Korvath::Game
