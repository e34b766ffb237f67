/*
 * Turns the display configuration into GL attributes, passes them to SDL and keeps a copy for
 * later queries. SetGlAttributes has to run before the window is created, because SDL reads the
 * values then. The copy is plain shared state without a lock.
 */
#include "engine/os/gl/GlAttributes.h"

#include <SDL.h>
#include <array>

namespace Os {
namespace {

// Holds the defaults, all zero and false, until the first SetGlAttributes.
SGlAttributes requested;

int Pick(const auto& table, int index)
{
    // The sign is tested before the cast, which would turn -1 into a huge index. For the sample
    // table, index 2 gives 4 and index 3 gives 0.
    return index >= 0 && static_cast<size_t>(index) < table.size() ? table[static_cast<size_t>(index)] : 0;
}

} // namespace

SGlAttributes GlAttributesFor(const SDisplayConfig& config)
{
    static constexpr std::array depthBits{0, 16, 24, 32};
    static constexpr std::array samples{0, 2, 4};
    SGlAttributes attributes;
    attributes.depthBits = Pick(depthBits, config.depthBitsIndex);
    attributes.doubleBuffer = config.buffering == 1;
    attributes.samples = Pick(samples, config.multisampleIndex);
    // Without multisampling alpha and stencil stay 0, whatever stencilBitsIndex says.
    if (attributes.samples != 0) {
        attributes.alphaBits = 8;
        attributes.stencilBits = config.stencilBitsIndex == 1 ? 8 : 0;
    }
    return attributes;
}

void SetGlAttributes(const SDisplayConfig& config)
{
    const SGlAttributes attributes = GlAttributesFor(config);
    requested = attributes;
    // SDL treats the colour, depth and stencil sizes as minimums, so the visual may have more bits
    // than asked for.
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, attributes.alphaBits);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, attributes.depthBits);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, attributes.stencilBits);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, attributes.doubleBuffer ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, attributes.samples != 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, attributes.samples);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, 0);
}

SGlAttributes RequestedGlAttributes()
{
    return requested;
}

} // namespace Os
