// The game-event hub: a synchronous publish and subscribe list of listeners
// and a pool of reusable records per event type. Created for each game,
// used on one thread at a time (the game-building worker, then the main
// thread), without a lock.
#pragma once

#include "game/world/SGameEvent.h"

#include <cstddef>
#include <map>
#include <memory>
#include <vector>

namespace Korvath::Game {

class IListener;

class CEventManager {
public:
    // Destroys an existing instance first.
    static CEventManager& CreateInstance();
    static void DestroyInstance();
    // Null when none exists.
    static CEventManager* GetInstance();

    CEventManager() = default;
    CEventManager(const CEventManager&) = delete;
    CEventManager& operator=(const CEventManager&) = delete;

    // Appends, also during a dispatch (the new listener gets that event too);
    // a second registration is called twice.
    void AddListener(IListener* listener);
    // Removes the first registration; the last listener takes its place.
    // During a dispatch the entry is only emptied (it gets no further call)
    // and the places are changed once the outermost dispatch returns.
    void RemoveListener(IListener* listener);
    std::size_t GetListenerCount() const;
    // Registrations in order; emptied entries of a running dispatch skipped.
    std::vector<IListener*> GetListeners() const;

    // A record of type T from its pool, else a new one; fields other than
    // the type keep what they held. The manager owns it.
    template <class T>
    T* CreateEvent()
    {
        std::vector<SGameEvent*>& pool = m_pools[T::TypeId];
        if (!pool.empty()) {
            SGameEvent* record = pool.back();
            pool.pop_back();
            return static_cast<T*>(record);
        }
        auto record = std::make_unique<T>();
        record->type = T::TypeId;
        T* result = record.get();
        m_records.push_back(std::move(record));
        return result;
    }

    // Calls every listener's OnGameEvent and then AfterGameEvent, listener
    // by listener, then returns the record to its pool, where a query's
    // value may still be read.
    void Dispatch(SGameEvent* event);

private:
    void ApplyPendingRemovals();

    std::vector<IListener*> m_listeners;        // null: removed during a dispatch
    std::vector<std::size_t> m_pendingRemovals; // emptied places, in order
    int m_dispatchDepth = 0;
    std::map<int, std::vector<SGameEvent*>> m_pools;    // free records by type id
    std::vector<std::unique_ptr<SGameEvent>> m_records; // every record ever made
};

} // namespace Korvath::Game
