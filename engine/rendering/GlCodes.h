// The code tables of the render states, texture parameters and primitives.
// A code outside its table maps to the table's code 0.
#pragma once

namespace Rendering {

unsigned GlSourceFactor(int code);
unsigned GlDestinationFactor(int code);
unsigned GlComparison(int code);
unsigned GlStencilOp(int code);
unsigned GlPrimitive(int code);
unsigned GlMinFilter(int code);
unsigned GlWrap(int code);

} // namespace Rendering
