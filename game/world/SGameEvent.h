// The records of the game events, one type per kind, each with its fixed
// type id. Records are pooled by the event manager and reused; a poster sets
// every field it uses.
#pragma once

#include <string>

namespace Korvath::Game {

class CGridTile;
class CPlayer;
class CSpecialSkill;
class CUnitCommander;
class CUnitMember;

struct SGameEvent {
    virtual ~SGameEvent() = default;
    int type = 0;
};

struct SSkillActivatedEvent : SGameEvent {
    static constexpr int TypeId = 31;
    CSpecialSkill* skill = nullptr;
    CGridTile* targetTile = nullptr;
};

struct SNewRoundEvent : SGameEvent {
    static constexpr int TypeId = 38;
};

struct STurnBeginEvent : SGameEvent {
    static constexpr int TypeId = 43;
    CPlayer* player = nullptr;
};

struct STurnEndEvent : SGameEvent {
    static constexpr int TypeId = 48;
    CPlayer* player = nullptr;
};

// Query: listeners may change the factor.
struct SWeaponInaccuracyEvent : SGameEvent {
    static constexpr int TypeId = 55;
    float factor = 0.0f;
    CUnitMember* member = nullptr; // the firing member
};

// Query: listeners may change the damage.
struct SMemberDamageEvent : SGameEvent {
    static constexpr int TypeId = 62;
    int damage = 0;
    CUnitMember* member = nullptr;
};

// Query: listeners may change the factor.
struct SUnitSizeEvent : SGameEvent {
    static constexpr int TypeId = 69;
    float factor = 0.0f;
    CUnitCommander* stack = nullptr;
};

struct SOpenFireEvent : SGameEvent {
    static constexpr int TypeId = 76;
    CUnitCommander* shooter = nullptr;
    CUnitCommander* target = nullptr;
    int value = 1; // always 1
};

struct SCombatEndEvent : SGameEvent {
    static constexpr int TypeId = 84;
    CUnitCommander* stack = nullptr;
};

struct SMoveStartEvent : SGameEvent {
    static constexpr int TypeId = 90;
    CUnitCommander* stack = nullptr;
};

struct SMoveEndEvent : SGameEvent {
    static constexpr int TypeId = 96;
    CUnitCommander* stack = nullptr;
};

// The carrier is the stack of the member whose container holds the stack.
struct SContainerEnterEvent : SGameEvent {
    static constexpr int TypeId = 102;
    CUnitCommander* stack = nullptr;
    CUnitCommander* carrier = nullptr;
};

struct SContainerLeaveEvent : SGameEvent {
    static constexpr int TypeId = 109;
    CUnitCommander* stack = nullptr;
    CUnitCommander* carrier = nullptr;
};

struct SHiddenChangedEvent : SGameEvent {
    static constexpr int TypeId = 116;
    CUnitCommander* stack = nullptr;
    int hidden = 0; // 1 hidden, 0 uncovered
};

struct SMemberDestroyedEvent : SGameEvent {
    static constexpr int TypeId = 123;
    std::string prototypeName;
    CPlayer* owner = nullptr;
    CUnitMember* member = nullptr;
};

} // namespace Korvath::Game
