// An archive's view of a world that holds nothing: players answer their
// id, every other id is -1 and every lookup finds nothing.
#pragma once

#include "engine/archive/IArchiveWorld.h"
#include "game/world/CPlayer.h"

namespace Support {

// Lets code that needs an archive world run without any game behind it. There is no state, and
// only PlayerId looks at its argument, so answers do not depend on what was asked before.
class CNoArchiveWorld final : public IArchiveWorld {
public:
    int ObjectId(const Korvath::Game::CGameObject&) const override { return -1; }
    int CommanderId(const Korvath::Game::CUnitCommander&) const override { return -1; }
    int MemberId(const Korvath::Game::CUnitMember&) const override { return -1; }
    int BridgeId(const Korvath::Game::CBridge&) const override { return -1; }
    int ContainerOwnerId(const Korvath::Game::CContainer&) const override { return -1; }
    // A value-initialised place, so its contents are whatever defaults the struct itself has;
    // TilePlace answers the same way.
    SSkillPlace SkillPlace(const Korvath::Game::CSpecialSkill&) const override { return {}; }
    int PlayerId(const Korvath::Game::CPlayer& player) const override { return player.GetId(); }
    STilePlace TilePlace(const Korvath::Game::CGridTile&) const override { return {}; }
    Korvath::Game::CUnitCommander* FindCommander(int) const override { return nullptr; }
    Korvath::Game::CUnitMember* FindMember(int) const override { return nullptr; }
    Korvath::Game::CBridge* FindBridge(int) const override { return nullptr; }
    // Does not mirror PlayerId: a player's id can be obtained here but not turned back into the
    // player, so a reference that is looked up again comes back null.
    Korvath::Game::CPlayer* FindPlayer(int) const override { return nullptr; }
    Korvath::Game::CGridTile* GetTile(int, int) const override { return nullptr; }
    Korvath::Game::CContainer* MemberContainer(Korvath::Game::CUnitMember&) const override { return nullptr; }
    // Null for any index, so a caller has to cope with a member whose skill is not found.
    Korvath::Game::CSpecialSkill* MemberSkill(Korvath::Game::CUnitMember&, unsigned) const override { return nullptr; }
};

} // namespace Support
