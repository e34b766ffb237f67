/*
 * Turns plain calls into typed event records and sends them through the event manager. Each call
 * goes through one template, which creates a record, lets the caller's lambda fill it, dispatches
 * it and hands back the pointer, or null without a manager. The queries put their input into the
 * record and read the same field after dispatch, so listeners answer by changing it. The other
 * calls ignore the pointer.
 */
#include "game/units/UnitEvents.h"

#include "game/world/CEventManager.h"
#include "game/world/SGameEvent.h"

namespace Korvath::Game::UnitEvents {

namespace {

// Fills and dispatches one record; false when there is no event manager.
template <class TEvent, class TFill>
TEvent* Post(TFill&& fill)
{
    CEventManager* events = CEventManager::GetInstance();
    if (events == nullptr) {
        return nullptr;
    }
    TEvent* event = events->CreateEvent<TEvent>();
    fill(*event);
    // The fill has to come before this, since listeners read and change the fields during the
    // dispatch.
    events->Dispatch(event);
    // The record is back in the pool but unchanged: queries read it now.
    return event;
}

} // namespace

int QueryMemberDamage(int damage, CUnitMember* member)
{
    const auto* event = Post<SMemberDamageEvent>([&](SMemberDamageEvent& e) {
        e.damage = damage;
        e.member = member;
    });
    // Without a manager the input comes back as it was: 12 damage stays 12.
    return event != nullptr ? event->damage : damage;
}

float QueryWeaponInaccuracy(float factor, CUnitMember* member)
{
    const auto* event = Post<SWeaponInaccuracyEvent>([&](SWeaponInaccuracyEvent& e) {
        e.factor = factor;
        e.member = member;
    });
    // The field is returned as the listeners left it, with no range check, so a caller that needs
    // limits has to apply them itself.
    return event != nullptr ? event->factor : factor;
}

float QueryUnitSize(float factor, CUnitCommander* stack)
{
    const auto* event = Post<SUnitSizeEvent>([&](SUnitSizeEvent& e) {
        e.factor = factor;
        e.stack = stack;
    });
    return event != nullptr ? event->factor : factor;
}

void PostOpenFire(CUnitCommander* shooter, CUnitCommander* target)
{
    Post<SOpenFireEvent>([&](SOpenFireEvent& e) {
        e.shooter = shooter;
        e.target = target;
        e.value = 1;
    });
}

void PostCombatEnd(CUnitCommander* stack)
{
    Post<SCombatEndEvent>([&](SCombatEndEvent& e) { e.stack = stack; });
}

void PostMoveStart(CUnitCommander* stack)
{
    Post<SMoveStartEvent>([&](SMoveStartEvent& e) { e.stack = stack; });
}

void PostMoveEnd(CUnitCommander* stack)
{
    Post<SMoveEndEvent>([&](SMoveEndEvent& e) { e.stack = stack; });
}

void PostHiddenChanged(CUnitCommander* stack, bool hidden)
{
    Post<SHiddenChangedEvent>([&](SHiddenChangedEvent& e) {
        e.stack = stack;
        e.hidden = hidden ? 1 : 0;
    });
}

void PostMemberDestroyed(const std::string& prototypeName, CPlayer* owner, CUnitMember* member)
{
    Post<SMemberDestroyedEvent>([&](SMemberDestroyedEvent& e) {
        e.prototypeName = prototypeName;
        e.owner = owner;
        e.member = member;
    });
}

} // namespace Korvath::Game::UnitEvents
