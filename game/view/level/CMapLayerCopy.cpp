/*
 * Puts a stored screen copy back only while the layer's state is unchanged; the caller tries
 * Restore first and, when that fails, draws the layer and reports it to OnDrawn.
 */
#include "game/view/level/CMapLayerCopy.h"

namespace Korvath::Game {

CMapLayerCopy::CMapLayerCopy(const Rendering::CRenderer& renderer)
    : m_copy(renderer)
{}

bool CMapLayerCopy::Restore(const SMapLayerState& state)
{
    if (m_stored != state) {
        return false;
    }
    if (!m_copy.Restore()) {
        m_stored.reset();
        return false;
    }
    return true;
}

void CMapLayerCopy::OnDrawn(const SMapLayerState& state)
{
    if (m_lastDrawn == state) {
        // Cleared first, so that a failed Store leaves no state for a later Restore to match.
        m_stored.reset();
        if (m_copy.Store()) {
            m_stored = state;
        }
    }
    m_lastDrawn = state;
}

} // namespace Korvath::Game
