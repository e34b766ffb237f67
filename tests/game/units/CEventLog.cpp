/*
 * Listens to the event manager and appends one pair per event in the order of arrival, which the
 * tests then search or count. The constructor registers the log and needs a live event manager;
 * the destructor takes it off the manager's list, so that no event reaches a dead object.
 */
#include "tests/game/units/CEventLog.h"

#include "game/world/CEventManager.h"
#include "game/world/SGameEvent.h"

#include <algorithm>

namespace UnitTests {

using namespace Korvath::Game;

CEventLog::CEventLog()
{
    CEventManager::GetInstance()->AddListener(this);
}

CEventLog::~CEventLog()
{
    // The log may outlive the manager, and then there is nothing to leave.
    if (CEventManager* events = CEventManager::GetInstance()) {
        events->RemoveListener(this);
    }
}

bool CEventLog::OnGameEvent(SGameEvent* event)
{
    CUnitCommander* stack = nullptr;
    switch (event->type) {
    case SOpenFireEvent::TypeId: stack = static_cast<SOpenFireEvent*>(event)->shooter; break;
    case SCombatEndEvent::TypeId: stack = static_cast<SCombatEndEvent*>(event)->stack; break;
    case SMoveStartEvent::TypeId: stack = static_cast<SMoveStartEvent*>(event)->stack; break;
    case SMoveEndEvent::TypeId: stack = static_cast<SMoveEndEvent*>(event)->stack; break;
    case SContainerEnterEvent::TypeId: stack = static_cast<SContainerEnterEvent*>(event)->stack; break;
    case SHiddenChangedEvent::TypeId: stack = static_cast<SHiddenChangedEvent*>(event)->stack; break;
    default: break;
    }
    // Events of the other types are kept too, with null, so that the order stays complete.
    events.emplace_back(event->type, stack);
    return false;
}

std::vector<int> CEventLog::Types() const
{
    std::vector<int> types;
    for (const auto& [type, stack] : events) {
        types.push_back(type);
    }
    return types;
}

int CEventLog::Count(int type) const
{
    return static_cast<int>(
        std::count_if(events.begin(), events.end(), [type](const auto& e) { return e.first == type; }));
}

} // namespace UnitTests
