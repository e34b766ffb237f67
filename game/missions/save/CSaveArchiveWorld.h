// The save archive's view of the running game: objects by id through the
// game world's registry, only ever of the kind asked for; players by id;
// tiles on the level's grid; skills by their member and place.
#pragma once

#include "engine/archive/IArchiveWorld.h"

namespace Korvath::Game {

class CGameWorld;

class CSaveArchiveWorld final : public IArchiveWorld {
public:
    explicit CSaveArchiveWorld(const CGameWorld& world)
        : m_world(world)
    {}

    int ObjectId(const CGameObject& object) const override;
    int CommanderId(const CUnitCommander& stack) const override;
    int MemberId(const CUnitMember& member) const override;
    int BridgeId(const CBridge& bridge) const override;
    int ContainerOwnerId(const CContainer& container) const override;
    SSkillPlace SkillPlace(const CSpecialSkill& skill) const override;
    int PlayerId(const CPlayer& player) const override;
    STilePlace TilePlace(const CGridTile& tile) const override;

    CUnitCommander* FindCommander(int id) const override;
    CUnitMember* FindMember(int id) const override;
    CBridge* FindBridge(int id) const override;
    CPlayer* FindPlayer(int id) const override;
    CGridTile* GetTile(int column, int row) const override;
    CContainer* MemberContainer(CUnitMember& member) const override;
    CSpecialSkill* MemberSkill(CUnitMember& member, unsigned index) const override;

private:
    // Null unless the registered object of that id has the type.
    CGameObject* FindOfType(int id, int type) const;

    const CGameWorld& m_world;
};

} // namespace Korvath::Game
