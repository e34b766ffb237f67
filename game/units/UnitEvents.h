// The game events that members, stacks, moves and combat post. Each call
// posts one event when an event manager exists and does nothing otherwise;
// the queries return the value the listeners left in the record.
#pragma once

#include <string>

namespace Korvath::Game {

class CPlayer;
class CUnitCommander;
class CUnitMember;

namespace UnitEvents {

int QueryMemberDamage(int damage, CUnitMember* member);
float QueryWeaponInaccuracy(float factor, CUnitMember* member);
float QueryUnitSize(float factor, CUnitCommander* stack);
void PostOpenFire(CUnitCommander* shooter, CUnitCommander* target);
void PostCombatEnd(CUnitCommander* stack);
void PostMoveStart(CUnitCommander* stack);
void PostMoveEnd(CUnitCommander* stack);
void PostHiddenChanged(CUnitCommander* stack, bool hidden);
void PostMemberDestroyed(const std::string& prototypeName, CPlayer* owner, CUnitMember* member);

} // namespace UnitEvents
} // namespace Korvath::Game
