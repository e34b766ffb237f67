/*
 * Multiplies, resets and transposes row-major 4x4 matrices, writing results straight into the
 * output while still reading the inputs, so Transpose cannot work in place either.
 */
#include "engine/rendering/math/Matrix4.h"

namespace Rendering {

void MultiplyMatrix(const float* a, const float* b, float* out)
{
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            out[r * 4 + c] = a[r * 4 + 0] * b[0 * 4 + c] + a[r * 4 + 1] * b[1 * 4 + c] + a[r * 4 + 2] * b[2 * 4 + c] +
                             a[r * 4 + 3] * b[3 * 4 + c];
        }
    }
}

void SetIdentity(float* m)
{
    // Diagonal elements are 0, 5, 10 and 15, the multiples of 5.
    for (int i = 0; i < 16; ++i) {
        m[i] = i % 5 == 0 ? 1.0f : 0.0f;
    }
}

void Transpose(const float* m, float* out)
{
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            out[c * 4 + r] = m[r * 4 + c];
        }
    }
}

} // namespace Rendering
