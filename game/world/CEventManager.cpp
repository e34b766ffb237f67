#include "game/world/CEventManager.h"

#include "game/world/IListener.h"

#include <algorithm>

namespace Korvath::Game {

namespace {

std::unique_ptr<CEventManager> g_instance;

} // namespace

CEventManager& CEventManager::CreateInstance()
{
    g_instance.reset();
    g_instance = std::make_unique<CEventManager>();
    return *g_instance;
}

void CEventManager::DestroyInstance()
{
    g_instance.reset();
}

CEventManager* CEventManager::GetInstance()
{
    return g_instance.get();
}

void CEventManager::AddListener(IListener* listener)
{
    m_listeners.push_back(listener);
}

void CEventManager::RemoveListener(IListener* listener)
{
    if (listener == nullptr) {
        return;
    }
    const auto found = std::find(m_listeners.begin(), m_listeners.end(), listener);
    if (found == m_listeners.end()) {
        return;
    }
    const auto place = static_cast<std::size_t>(found - m_listeners.begin());
    if (m_dispatchDepth > 0) {
        // Moving another listener now would make a running dispatch skip it.
        m_listeners[place] = nullptr;
        m_pendingRemovals.push_back(place);
        return;
    }
    m_listeners[place] = m_listeners.back();
    m_listeners.pop_back();
}

std::size_t CEventManager::GetListenerCount() const
{
    return m_listeners.size() - m_pendingRemovals.size();
}

std::vector<IListener*> CEventManager::GetListeners() const
{
    std::vector<IListener*> listeners;
    std::copy_if(m_listeners.begin(), m_listeners.end(), std::back_inserter(listeners),
                 [](const IListener* listener) { return listener != nullptr; });
    return listeners;
}

void CEventManager::Dispatch(SGameEvent* event)
{
    ++m_dispatchDepth;
    // The length is read at every step: listeners added meanwhile get the
    // event as well.
    for (std::size_t i = 0; i < m_listeners.size(); ++i) {
        IListener* listener = m_listeners[i];
        if (listener == nullptr) {
            continue;
        }
        listener->OnGameEvent(event);
        if (m_listeners[i] == listener) {
            listener->AfterGameEvent(event);
        }
    }
    --m_dispatchDepth;
    if (m_dispatchDepth == 0) {
        ApplyPendingRemovals();
    }
    m_pools[event->type].push_back(event);
}

void CEventManager::ApplyPendingRemovals()
{
    // The swaps in the order the removals were asked for; a swap that moves
    // an emptied place carries its pending entry along.
    for (std::size_t k = 0; k < m_pendingRemovals.size(); ++k) {
        const std::size_t place = m_pendingRemovals[k];
        const std::size_t last = m_listeners.size() - 1;
        m_listeners[place] = m_listeners[last];
        m_listeners.pop_back();
        std::replace(m_pendingRemovals.begin() + static_cast<std::ptrdiff_t>(k) + 1, m_pendingRemovals.end(), last,
                     place);
    }
    m_pendingRemovals.clear();
}

} // namespace Korvath::Game
