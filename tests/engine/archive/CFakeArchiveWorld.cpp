/*
 * Fills the fake world and answers lookups on it. Commanders, members and bridges share one map
 * keyed by id, which owns them, and the Add methods hand back plain pointers into it.
 * FindCommander, FindMember and FindBridge go through Find, which matches both id and type;
 * players and tiles sit in vectors indexed directly. A lookup that misses gives null.
 */
#include "tests/engine/archive/CFakeArchiveWorld.h"

namespace Support {

using namespace Korvath::Game;

CFakeArchiveWorld::CFakeArchiveWorld()
    : m_players(2)
    , m_tiles(Columns * Rows)
{
    // Player 0 keeps the default id 0, so index and id agree, as FindPlayer needs.
    m_players[1].id = 1;
    for (int row = 0; row < Rows; ++row) {
        for (int column = 0; column < Columns; ++column) {
            m_tiles[row * Columns + column] = {column, row};
        }
    }
}

CUnitCommander* CFakeArchiveWorld::AddCommander(int id)
{
    auto stack = std::make_unique<CUnitCommander>(id);
    CUnitCommander* result = stack.get();
    // Adding an id again, even for another kind of object, destroys the earlier object and leaves
    // pointers to it dangling.
    m_objects[id] = std::move(stack);
    return result;
}

CUnitMember* CFakeArchiveWorld::AddMember(int id, bool withHold, unsigned skillCount)
{
    auto member = std::make_unique<CUnitMember>(id);
    if (withHold) {
        member->hold = std::make_unique<CContainer>();
        member->hold->ownerId = id;
    }
    for (unsigned index = 0; index < skillCount; ++index) {
        auto skill = std::make_unique<CSpecialSkill>();
        skill->ownerId = id;
        // The index equals the position in the list, so MemberSkill finds the same skill again.
        skill->index = index;
        member->skills.push_back(std::move(skill));
    }
    CUnitMember* result = member.get();
    m_objects[id] = std::move(member);
    return result;
}

CBridge* CFakeArchiveWorld::AddBridge(int id)
{
    auto bridge = std::make_unique<CBridge>(id);
    CBridge* result = bridge.get();
    m_objects[id] = std::move(bridge);
    return result;
}

CGameObject* CFakeArchiveWorld::Find(int id, int type) const
{
    const auto found = m_objects.find(id);
    return found != m_objects.end() && found->second->type == type ? found->second.get() : nullptr;
}

CUnitCommander* CFakeArchiveWorld::FindCommander(int id) const
{
    // The type test in Find makes this downcast valid: a bridge's id gives null here.
    return static_cast<CUnitCommander*>(Find(id, 1));
}

CUnitMember* CFakeArchiveWorld::FindMember(int id) const
{
    return static_cast<CUnitMember*>(Find(id, 0));
}

CBridge* CFakeArchiveWorld::FindBridge(int id) const
{
    return static_cast<CBridge*>(Find(id, 4));
}

CPlayer* CFakeArchiveWorld::FindPlayer(int id) const
{
    return id >= 0 && id < static_cast<int>(m_players.size()) ? &m_players[id] : nullptr;
}

CGridTile* CFakeArchiveWorld::GetTile(int column, int row) const
{
    // Column and row are tested apart, since column 4 of row 0 would give index 4, the tile at
    // column 0 of row 1.
    if (column < 0 || column >= Columns || row < 0 || row >= Rows) {
        return nullptr;
    }
    return &m_tiles[row * Columns + column];
}

CContainer* CFakeArchiveWorld::MemberContainer(CUnitMember& member) const
{
    return member.hold.get();
}

CSpecialSkill* CFakeArchiveWorld::MemberSkill(CUnitMember& member, unsigned index) const
{
    return index < member.skills.size() ? member.skills[index].get() : nullptr;
}

} // namespace Support
