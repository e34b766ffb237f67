// A plane a·x + b·y + c·z + d = 0; points with a positive value lie inside.
#pragma once

namespace Rendering {

struct SPlane {
    float a = 0.0f;
    float b = 0.0f;
    float c = 0.0f;
    float d = 0.0f;
};

} // namespace Rendering
