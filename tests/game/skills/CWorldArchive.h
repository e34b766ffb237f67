// The archive's view of the skill tests' game world: ids from the objects,
// lookups through the world's registry, tiles on the level's grid.
#pragma once

#include "engine/archive/IArchiveWorld.h"

namespace SkillTests {

// Holds no data of its own. The lookups use whichever game world is current at the time of the
// call, so one object can serve several worlds in turn.
class CWorldArchive final : public IArchiveWorld {
public:
    int ObjectId(const Korvath::Game::CGameObject& object) const override;
    int CommanderId(const Korvath::Game::CUnitCommander& stack) const override;
    int MemberId(const Korvath::Game::CUnitMember& member) const override;
    int BridgeId(const Korvath::Game::CBridge& bridge) const override;
    int ContainerOwnerId(const Korvath::Game::CContainer& container) const override;
    // Gives a default place for any skill, and MemberSkill answers nullptr to match.
    SSkillPlace SkillPlace(const Korvath::Game::CSpecialSkill& skill) const override;
    int PlayerId(const Korvath::Game::CPlayer& player) const override;
    STilePlace TilePlace(const Korvath::Game::CGridTile& tile) const override;

    // The lookups for commander, member and bridge return nullptr for an unknown id and also for
    // an object of another type, so callers must check the result.
    Korvath::Game::CUnitCommander* FindCommander(int id) const override;
    Korvath::Game::CUnitMember* FindMember(int id) const override;
    Korvath::Game::CBridge* FindBridge(int id) const override;
    Korvath::Game::CPlayer* FindPlayer(int id) const override;
    // Needs a current world with a level and its grid.
    Korvath::Game::CGridTile* GetTile(int column, int row) const override;
    Korvath::Game::CContainer* MemberContainer(Korvath::Game::CUnitMember& member) const override;
    Korvath::Game::CSpecialSkill* MemberSkill(Korvath::Game::CUnitMember& member, unsigned index) const override;
};

} // namespace SkillTests
