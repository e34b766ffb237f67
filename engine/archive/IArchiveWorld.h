// What the save archive needs from the game world: the ids and places that
// references are stored as, and the lookups that turn them back into
// objects. The game world implements it; the archive never sees the game's
// classes themselves.
#pragma once

namespace Korvath::Game {
class CGameObject;
class CUnitCommander;
class CUnitMember;
class CBridge;
class CContainer;
class CSpecialSkill;
class CPlayer;
class CGridTile;
} // namespace Korvath::Game

// Where a tile lies on the level's grid.
struct STilePlace {
    int column = -1;
    int row = -1;
};

// A skill is stored as its owning member and its place in that member's list.
struct SSkillPlace {
    int memberId = -1;
    unsigned index = 0;
};

class IArchiveWorld {
public:
    virtual ~IArchiveWorld() = default;

    // Writing: what a reference stores.
    virtual int ObjectId(const Korvath::Game::CGameObject& object) const = 0;
    virtual int CommanderId(const Korvath::Game::CUnitCommander& stack) const = 0;
    virtual int MemberId(const Korvath::Game::CUnitMember& member) const = 0;
    virtual int BridgeId(const Korvath::Game::CBridge& bridge) const = 0;
    // The object id of the unit member whose cargo hold this is.
    virtual int ContainerOwnerId(const Korvath::Game::CContainer& container) const = 0;
    virtual SSkillPlace SkillPlace(const Korvath::Game::CSpecialSkill& skill) const = 0;
    virtual int PlayerId(const Korvath::Game::CPlayer& player) const = 0;
    virtual STilePlace TilePlace(const Korvath::Game::CGridTile& tile) const = 0;

    // Reading: each lookup answers null unless an object of exactly that kind
    // has the id (stack type 1, member type 0, bridge type 4), so a damaged
    // save can never make one kind of object pass for another.
    virtual Korvath::Game::CUnitCommander* FindCommander(int id) const = 0;
    virtual Korvath::Game::CUnitMember* FindMember(int id) const = 0;
    virtual Korvath::Game::CBridge* FindBridge(int id) const = 0;
    virtual Korvath::Game::CPlayer* FindPlayer(int id) const = 0;
    // Null outside the grid.
    virtual Korvath::Game::CGridTile* GetTile(int column, int row) const = 0;
    // The member's cargo hold, null when it has none.
    virtual Korvath::Game::CContainer* MemberContainer(Korvath::Game::CUnitMember& member) const = 0;
    // Null when the index lies outside the member's skill list.
    virtual Korvath::Game::CSpecialSkill* MemberSkill(Korvath::Game::CUnitMember& member, unsigned index) const = 0;
};
