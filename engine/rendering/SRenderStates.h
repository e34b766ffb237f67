// The five render-state blocks of the renderer (and of effect overrides).
// Fields are small codes into the GL tables of GlCodes.h.
#pragma once

namespace Rendering {

struct SBlendState {
    bool blendEnabled = false;
    int sourceFactor = 5;      // source alpha
    int destinationFactor = 5; // one minus source alpha
    bool alphaTestEnabled = false;
    int alphaFunction = 7; // always
    float alphaReference = 0.0f;
    bool operator==(const SBlendState&) const = default;
};

struct SDepthState {
    bool testEnabled = true;
    bool writeEnabled = true;
    int function = 2; // less or equal
    bool operator==(const SDepthState&) const = default;
};

struct SPolygonState {
    bool wireframe = false;
    bool operator==(const SPolygonState&) const = default;
};

struct SCullState {
    bool enabled = false;
    bool frontCounterClockwise = true;
    bool cullBack = true;
    bool operator==(const SCullState&) const = default;
};

struct SStencilState {
    bool enabled = false;
    int function = 0; // never
    int reference = 0;
    unsigned mask = ~0u;
    unsigned writeMask = ~0u;
    int failOp = 0; // keep
    int depthFailOp = 0;
    int passOp = 0;
    bool operator==(const SStencilState&) const = default;
};

} // namespace Rendering
