// The GL attributes of the window's visual, set from the display
// configuration before the window exists (X11 fixes the visual at creation).
#pragma once

#include "engine/os/window/SDisplayConfig.h"

namespace Os {

struct SGlAttributes {
    int alphaBits = 0;
    int depthBits = 0;
    int stencilBits = 0;
    bool doubleBuffer = false;
    int samples = 0; // 0 = no multisampling

    bool operator==(const SGlAttributes&) const = default;
};

// What a configuration asks for: colour 8/8/8, alpha and stencil only on the
// multisample path, depth {0, 16, 24, 32}[index], samples {0, 2, 4}[index].
// Indices out of range count as 0.
SGlAttributes GlAttributesFor(const SDisplayConfig& config);

// Hands the attributes of the configuration to SDL, with a 2.1
// compatibility-profile context. Video must be started.
void SetGlAttributes(const SDisplayConfig& config);

// What the last SetGlAttributes asked for (SDL itself only reports the
// attributes of a current context).
SGlAttributes RequestedGlAttributes();

} // namespace Os
