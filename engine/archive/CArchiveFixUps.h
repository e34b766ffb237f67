// The references a reading archive has met but not yet resolved: saved ids
// with the address of the pointer each one fills once every object of the
// save exists.
#pragma once

#include "engine/archive/IArchiveWorld.h"

#include <functional>
#include <vector>

class CArchiveFixUps {
public:
    void AddCommander(int id, Korvath::Game::CUnitCommander** slot);
    void AddMember(int id, Korvath::Game::CUnitMember** slot);
    void AddBridge(int id, Korvath::Game::CBridge** slot);
    void AddContainer(int ownerId, Korvath::Game::CContainer** slot);
    void AddSkill(int ownerId, unsigned index, Korvath::Game::CSpecialSkill** slot);
    // Slots inside a list's storage stay valid only while the list keeps its
    // size; the check runs (in debug builds) before the slots are filled.
    void AddListCheck(std::function<bool()> unchanged);

    // Fills every slot, in the order stacks, members, bridges, containers,
    // skills; anything that does not resolve becomes null. Empties the lists.
    void Resolve(const IArchiveWorld& world);
    // Sets every slot to null: a damaged save yields no references at all.
    void Discard();

private:
    template <class T>
    struct SFixUp {
        int id; // the saved object id; the owning member's for containers and skills
        T** slot;
    };
    struct SSkillFixUp {
        int ownerId;
        unsigned index;
        Korvath::Game::CSpecialSkill** slot;
    };

    void CheckLists() const;
    void Clear();

    std::vector<SFixUp<Korvath::Game::CUnitCommander>> m_commanders;
    std::vector<SFixUp<Korvath::Game::CUnitMember>> m_members;
    std::vector<SFixUp<Korvath::Game::CBridge>> m_bridges;
    std::vector<SFixUp<Korvath::Game::CContainer>> m_containers;
    std::vector<SSkillFixUp> m_skills;
    std::vector<std::function<bool()>> m_listChecks;
};
