// One save holding every kind of value the archive stores, written by the
// archive or built by hand byte for byte, typed or untyped.
#pragma once

#include "engine/rendering/math/CTransform.h"
#include "tests/engine/archive/CFakeArchiveWorld.h"

#include <cstdint>
#include <string>
#include <vector>

class CArchive;

namespace Support {

struct SSampleValues {
    bool on = false;
    bool off = false;
    int number = 0;
    unsigned count = 0;
    float ratio = 0.0f;
    std::string empty;
    std::string name;
    std::vector<unsigned> noIds;
    std::vector<unsigned> ids;
    const Korvath::Game::CGameObject* object = nullptr; // written as its id
    int objectId = 0;                                   // the id written or read
    CTransform transform;
    Korvath::Game::CPlayer* nobody = nullptr;
    Korvath::Game::CPlayer* player = nullptr;
    Korvath::Game::CGridTile* tile = nullptr;
    Korvath::Game::CSpecialSkill* noSkill = nullptr;
    Korvath::Game::CSpecialSkill* skill = nullptr;
    Korvath::Game::CUnitCommander* stack = nullptr;
    Korvath::Game::CUnitMember* member = nullptr;
    Korvath::Game::CBridge* bridge = nullptr;
    Korvath::Game::CContainer* hold = nullptr;
    std::vector<Korvath::Game::CUnitMember*> members;
    std::vector<Korvath::Game::CSpecialSkill*> skills;
    std::vector<Korvath::Game::CUnitCommander*> stacks;
    std::vector<Korvath::Game::CUnitCommander*> noStacks;
    uint8_t raw[3] = {};
};

// Fills the world with the objects the sample refers to.
void PopulateSampleWorld(CFakeArchiveWorld& world);
SSampleValues MakeSampleValues(CFakeArchiveWorld& world);

// The serializer of the sample, for both directions, like a game object's.
void SerializeSample(CArchive& archive, SSampleValues& values);

std::string SampleBytes(bool typed);

// Compares every field of what was read with the sample.
void ExpectSampleValues(const SSampleValues& read, const SSampleValues& expected);

} // namespace Support
