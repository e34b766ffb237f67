// The application's display wishes and the display modes the driver reports.
// Both the window layer and the renderer read them, so they live here.
#pragma once

namespace Os {

struct SDisplayMode {
    int width = 0;
    int height = 0;
    int bitsPerPixel = 0;

    bool operator==(const SDisplayMode&) const = default;
};

struct SDisplayConfig {
    int depthBitsIndex = 1;   // 0..3 into 0, 16, 24, 32 bits
    int stencilBitsIndex = 0; // 0..1 into 0, 8 bits
    int buffering = 1;        // 1 = double buffered
    int multisampleIndex = 0; // 0..2 into 0, 2, 4 samples
    int width = 1920;
    int height = 1080;
    bool fullScreen = false;
    bool verticalSync = true;
};

} // namespace Os
