// One save holding every kind of value the archive stores, written by the
// archive or built by hand byte for byte, typed or untyped.
#pragma once

#include "engine/rendering/math/CTransform.h"
#include "tests/support/game/missions/CSkillTestWorld.h"

#include <cstdint>
#include <string>
#include <vector>

class CArchive;

namespace Korvath::Game {
class CBridge;
class CContainer;
class CGameObject;
class CGridTile;
class CPlayer;
class CSpecialSkill;
class CUnitCommander;
class CUnitMember;
} // namespace Korvath::Game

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

// The objects the sample refers to: a tank, and a bunker with a hold and
// two skills, on the map, and a bridge.
struct SSampleObjects {
    Korvath::Game::CUnitCommander* firstStack = nullptr;  // the tank
    Korvath::Game::CUnitCommander* secondStack = nullptr; // the bunker
    Korvath::Game::CUnitMember* carrier = nullptr;        // the bunker's, with hold and skills
    Korvath::Game::CUnitMember* member = nullptr;         // the tank's, with neither
    Korvath::Game::CBridge* bridge = nullptr;
};

SSampleObjects PopulateSampleWorld(CSkillTestWorld& world);
SSampleValues MakeSampleValues(CSkillTestWorld& world, const SSampleObjects& objects);

// The serializer of the sample, for both directions, like a game object's.
void SerializeSample(CArchive& archive, SSampleValues& values);

// The stored bytes of MakeSampleValues, naming the objects by their ids.
std::string SampleBytes(bool typed, const SSampleObjects& objects);

// Compares every field of what was read with the sample.
void ExpectSampleValues(const SSampleValues& read, const SSampleValues& expected);

} // namespace Support
