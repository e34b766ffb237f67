/*
 * Turns the small integer codes held in render states, textures and draw calls into GL constants.
 * Each function owns one constant table, indexed directly by the code, and all of them go through
 * the same bounds-checked lookup. The order of a table is therefore the meaning of its codes:
 * moving an entry changes every stored state that uses it.
 */
#include "engine/rendering/GlCodes.h"

#include <GL/glew.h>

#include <array>

namespace Rendering {
namespace {

// N comes from the table itself, so a longer table widens the accepted range without another edit.
// Code 8 in a table of eight falls back to entry 0, as -1 does.
template <std::size_t N>
unsigned Lookup(const std::array<GLenum, N>& table, int code)
{
    return code >= 0 && static_cast<std::size_t>(code) < N ? table[static_cast<std::size_t>(code)] : table[0];
}

} // namespace

// Not the same numbering as the destination table: 4 is GL_SRC_ALPHA_SATURATE here and
// GL_SRC_ALPHA there.
unsigned GlSourceFactor(int code)
{
    static constexpr std::array<GLenum, 9> table{GL_ZERO,
                                                 GL_ONE,
                                                 GL_DST_COLOR,
                                                 GL_ONE_MINUS_DST_COLOR,
                                                 GL_SRC_ALPHA_SATURATE,
                                                 GL_SRC_ALPHA,
                                                 GL_ONE_MINUS_SRC_ALPHA,
                                                 GL_DST_ALPHA,
                                                 GL_ONE_MINUS_DST_ALPHA};
    return Lookup(table, code);
}

// The default blend state uses 5 for both factors, which gives GL_SRC_ALPHA as source and
// GL_ONE_MINUS_SRC_ALPHA here.
unsigned GlDestinationFactor(int code)
{
    static constexpr std::array<GLenum, 8> table{GL_ZERO,      GL_ONE,
                                                 GL_SRC_COLOR, GL_ONE_MINUS_SRC_COLOR,
                                                 GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA,
                                                 GL_DST_ALPHA, GL_ONE_MINUS_DST_ALPHA};
    return Lookup(table, code);
}

// An unknown code gives GL_NEVER, so a test using it passes nothing.
unsigned GlComparison(int code)
{
    static constexpr std::array<GLenum, 8> table{GL_NEVER,    GL_LESS,   GL_LEQUAL,  GL_EQUAL,
                                                 GL_NOTEQUAL, GL_GEQUAL, GL_GREATER, GL_ALWAYS};
    return Lookup(table, code);
}

unsigned GlStencilOp(int code)
{
    static constexpr std::array<GLenum, 6> table{GL_KEEP, GL_ZERO, GL_REPLACE, GL_INCR, GL_DECR, GL_INVERT};
    return Lookup(table, code);
}

unsigned GlPrimitive(int code)
{
    static constexpr std::array<GLenum, 6> table{GL_POINTS,    GL_LINES,          GL_LINE_STRIP,
                                                 GL_TRIANGLES, GL_TRIANGLE_STRIP, GL_TRIANGLE_FAN};
    return Lookup(table, code);
}

// Codes 2 to 5 sample mipmaps and need the full chain of levels; 0 and 1 read the base picture
// alone.
unsigned GlMinFilter(int code)
{
    static constexpr std::array<GLenum, 6> table{GL_NEAREST,
                                                 GL_LINEAR,
                                                 GL_NEAREST_MIPMAP_NEAREST,
                                                 GL_NEAREST_MIPMAP_LINEAR,
                                                 GL_LINEAR_MIPMAP_NEAREST,
                                                 GL_LINEAR_MIPMAP_LINEAR};
    return Lookup(table, code);
}

unsigned GlWrap(int code)
{
    static constexpr std::array<GLenum, 5> table{GL_CLAMP, GL_REPEAT, GL_MIRRORED_REPEAT, GL_CLAMP_TO_BORDER,
                                                 GL_CLAMP_TO_EDGE};
    return Lookup(table, code);
}

} // namespace Rendering
