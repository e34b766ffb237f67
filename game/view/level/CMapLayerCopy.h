// The map picture with its fog overlay, kept as a copy of the screen while
// the camera, the picture and the overlay stand still: such a frame puts
// the copy back in place of drawing the whole screen's layer again. A frame
// whose layer changed draws it; the next frame alike stores it, so a view
// that scrolls pays for no copies.
#pragma once

#include "engine/rendering/CScreenCopy.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace Korvath::Game {

// All that decides how the layer looks on the screen.
struct SMapLayerState {
    std::array<float, 16> view{};
    std::array<float, 16> projection{};
    std::array<float, 16> picture{}; // the picture's world matrix
    std::uint64_t overlayRevision = 0;
    std::size_t drawables = 0;
    bool operator==(const SMapLayerState&) const = default;
};

class CMapLayerCopy {
public:
    explicit CMapLayerCopy(const Rendering::CRenderer& renderer);

    // True when the layer as in state was put back: the caller then draws
    // only what stands on it.
    bool Restore(const SMapLayerState& state);
    // After the caller drew the layer as in state, before anything on it.
    void OnDrawn(const SMapLayerState& state);

private:
    Rendering::CScreenCopy m_copy;
    std::optional<SMapLayerState> m_stored;
    std::optional<SMapLayerState> m_lastDrawn;
};

} // namespace Korvath::Game
