// A tiny game world for the archive tests: stand-ins for the game's objects
// (this program links no game code) and a registry that answers like the
// real one, with the type check on every lookup.
#pragma once

#include "engine/archive/IArchiveWorld.h"

#include <map>
#include <memory>
#include <vector>

namespace Korvath::Game {

// Base of the objects the registry keeps. Find compares the id and type set here, so a derived
// class must pass the type number that its finder asks for.
class CGameObject {
public:
    CGameObject(int id, int type)
        : id(id)
        , type(type)
    {}
    // Virtual because the registry deletes derived objects through base pointers.
    virtual ~CGameObject() = default;
    int id;
    int type; // 0 member, 1 stack, 4 bridge
};

class CUnitCommander : public CGameObject {
public:
    explicit CUnitCommander(int id)
        : CGameObject(id, 1)
    {}
};

class CBridge : public CGameObject {
public:
    explicit CBridge(int id)
        : CGameObject(id, 4)
    {}
};

class CContainer {
public:
    // Stays -1 until AddMember sets the member's id; a container has no id of its own and is named
    // by its owner.
    int ownerId = -1;
};

class CSpecialSkill {
public:
    int ownerId = -1;
    // Position in the owner's list. Together with ownerId it names the skill: {7, 1} is the second
    // skill of member 7.
    unsigned index = 0;
};

class CUnitMember : public CGameObject {
public:
    explicit CUnitMember(int id)
        : CGameObject(id, 0)
    {}
    // Null for a member without a hold, and MemberContainer then returns null.
    std::unique_ptr<CContainer> hold;
    std::vector<std::unique_ptr<CSpecialSkill>> skills;
};

class CPlayer {
public:
    int id = 0;
};

class CGridTile {
public:
    int column = 0;
    int row = 0;
};

} // namespace Korvath::Game

namespace Support {

// Serves both directions: the id and place methods turn an object into numbers, and the finders
// turn those numbers back into the same object. It owns what it hands out, so it must outlive
// those pointers.
class CFakeArchiveWorld final : public IArchiveWorld {
public:
    static constexpr int Columns = 4;
    static constexpr int Rows = 3;

    CFakeArchiveWorld();

    Korvath::Game::CUnitCommander* AddCommander(int id);
    // With a cargo hold when asked, and that many skills.
    Korvath::Game::CUnitMember* AddMember(int id, bool withHold, unsigned skillCount);
    Korvath::Game::CBridge* AddBridge(int id);
    // Throws std::out_of_range for an unknown id, where FindPlayer returns null.
    Korvath::Game::CPlayer* Player(int id) { return &m_players.at(id); }
    // Column 3 of row 2 gives 2 * 4 + 3 = 11, the last of the 12 tiles. Keep column below Columns,
    // as at checks just the combined index.
    Korvath::Game::CGridTile* Tile(int column, int row) { return &m_tiles.at(row * Columns + column); }

    int ObjectId(const Korvath::Game::CGameObject& object) const override { return object.id; }
    int CommanderId(const Korvath::Game::CUnitCommander& stack) const override { return stack.id; }
    int MemberId(const Korvath::Game::CUnitMember& member) const override { return member.id; }
    int BridgeId(const Korvath::Game::CBridge& bridge) const override { return bridge.id; }
    int ContainerOwnerId(const Korvath::Game::CContainer& container) const override { return container.ownerId; }
    SSkillPlace SkillPlace(const Korvath::Game::CSpecialSkill& skill) const override
    {
        return {skill.ownerId, skill.index};
    }
    int PlayerId(const Korvath::Game::CPlayer& player) const override { return player.id; }
    STilePlace TilePlace(const Korvath::Game::CGridTile& tile) const override { return {tile.column, tile.row}; }

    Korvath::Game::CUnitCommander* FindCommander(int id) const override;
    Korvath::Game::CUnitMember* FindMember(int id) const override;
    Korvath::Game::CBridge* FindBridge(int id) const override;
    Korvath::Game::CPlayer* FindPlayer(int id) const override;
    Korvath::Game::CGridTile* GetTile(int column, int row) const override;
    Korvath::Game::CContainer* MemberContainer(Korvath::Game::CUnitMember& member) const override;
    Korvath::Game::CSpecialSkill* MemberSkill(Korvath::Game::CUnitMember& member, unsigned index) const override;

private:
    Korvath::Game::CGameObject* Find(int id, int type) const;

    // Base pointers let one map hold the three kinds, so an id belongs to one object whatever its
    // type.
    std::map<int, std::unique_ptr<Korvath::Game::CGameObject>> m_objects;
    // Mutable so that const lookups can return non-const pointers. Its size is fixed at
    // construction, which keeps those pointers valid.
    mutable std::vector<Korvath::Game::CPlayer> m_players; // ids 0 and 1
    mutable std::vector<Korvath::Game::CGridTile> m_tiles; // row by row
};

} // namespace Support
