/*
 * Collects pointer slots together with the saved ids that belong in them, then writes them all in
 * one pass. The Add methods only append, and no id is looked up before Resolve asks the world for
 * it; Discard writes null instead. Both run the list checks before they touch a slot and end by
 * emptying every list, so the object can serve another batch.
 */
#include "engine/archive/CArchiveFixUps.h"

#include <cassert>
#include <utility>

namespace {

// Needs nothing of an entry but its slot, so it serves both fix-up structs. The slot is written
// even when the lookup yields null.
template <class List, class Lookup>
void Fill(const List& list, Lookup lookup)
{
    for (const auto& fixUp : list) {
        *fixUp.slot = lookup(fixUp);
    }
}

} // namespace

void CArchiveFixUps::AddCommander(int id, Korvath::Game::CUnitCommander** slot)
{
    m_commanders.push_back({id, slot});
}

void CArchiveFixUps::AddMember(int id, Korvath::Game::CUnitMember** slot)
{
    m_members.push_back({id, slot});
}

void CArchiveFixUps::AddBridge(int id, Korvath::Game::CBridge** slot)
{
    m_bridges.push_back({id, slot});
}

void CArchiveFixUps::AddContainer(int ownerId, Korvath::Game::CContainer** slot)
{
    m_containers.push_back({ownerId, slot});
}

void CArchiveFixUps::AddSkill(int ownerId, unsigned index, Korvath::Game::CSpecialSkill** slot)
{
    m_skills.push_back({ownerId, index, slot});
}

void CArchiveFixUps::AddListCheck(std::function<bool()> unchanged)
{
    m_listChecks.push_back(std::move(unchanged));
}

void CArchiveFixUps::Resolve(const IArchiveWorld& world)
{
    CheckLists();
    Fill(m_commanders, [&](const auto& f) { return world.FindCommander(f.id); });
    Fill(m_members, [&](const auto& f) { return world.FindMember(f.id); });
    Fill(m_bridges, [&](const auto& f) { return world.FindBridge(f.id); });
    // The id names the owning member, so this takes two lookups, and a missing owner ends in null
    // before it is dereferenced.
    Fill(m_containers, [&](const auto& f) -> Korvath::Game::CContainer* {
        Korvath::Game::CUnitMember* owner = world.FindMember(f.id);
        return owner ? world.MemberContainer(*owner) : nullptr;
    });
    Fill(m_skills, [&](const SSkillFixUp& f) -> Korvath::Game::CSpecialSkill* {
        Korvath::Game::CUnitMember* owner = world.FindMember(f.ownerId);
        return owner ? world.MemberSkill(*owner, f.index) : nullptr;
    });
    Clear();
}

void CArchiveFixUps::Discard()
{
    CheckLists();
    // nullptr converts to every pointer type, so one lambda serves all five lists.
    const auto none = [](const auto&) { return nullptr; };
    Fill(m_commanders, none);
    Fill(m_members, none);
    Fill(m_bridges, none);
    Fill(m_containers, none);
    Fill(m_skills, none);
    Clear();
}

void CArchiveFixUps::CheckLists() const
{
    // With NDEBUG the assert vanishes together with the call inside it, which leaves the loop
    // variable unused.
    for ([[maybe_unused]] const auto& unchanged : m_listChecks) {
        assert(unchanged() && "a list read from a save was resized before the archive closed");
    }
}

void CArchiveFixUps::Clear()
{
    m_commanders.clear();
    m_members.clear();
    m_bridges.clear();
    m_containers.clear();
    m_skills.clear();
    m_listChecks.clear();
}
