// Row-major 4x4 float matrices as plain arrays of 16.
#pragma once

namespace Rendering {

// out = a x b; out may alias neither.
void MultiplyMatrix(const float* a, const float* b, float* out);
void SetIdentity(float* m);
// Column-major copy for GL's fixed-function stacks.
void Transpose(const float* m, float* out);

} // namespace Rendering
