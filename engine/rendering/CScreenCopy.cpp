/*
 * Keeps the viewport's colour in an offscreen framebuffer and blits it back on request. Store
 * checks that GL can copy, makes a target of the viewport's size or reuses the last one, and
 * records the viewport; Restore works only while that record matches the current viewport. Both
 * leave the framebuffer that was being drawn bound again. The GL names are handed to the
 * renderer's registry, which this object shares.
 */
#include "engine/rendering/CScreenCopy.h"

#include "engine/rendering/CRenderer.h"
#include "engine/rendering/resources/CGlNameRegistry.h"

#include <GL/glew.h>

namespace Rendering {
namespace {

using SRectangle = std::array<int, 4>; // left, bottom, width, height

SRectangle CurrentViewport()
{
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, viewport);
    return {viewport[0], viewport[1], viewport[2], viewport[3]};
}

GLuint DrawnFramebuffer()
{
    GLint framebuffer = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &framebuffer);
    return static_cast<GLuint>(framebuffer);
}

// Copies colour between framebuffers of rectangles of one size; the
// framebuffer drawn into before is bound again.
void CopyColour(GLuint from, const SRectangle& source, GLuint to, const SRectangle& target)
{
    const GLuint drawn = DrawnFramebuffer();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to);
    // The blit takes corners, not sizes: a viewport of {100, 50, 640, 480} is read from (100, 50)
    // to (740, 530) and stored from (0, 0) to (640, 480).
    glBlitFramebuffer(source[0], source[1], source[0] + source[2], source[1] + source[3], target[0], target[1],
                      target[0] + target[2], target[1] + target[3], GL_COLOR_BUFFER_BIT, GL_NEAREST);
    // Binds both the read and the draw target, so reads also come from the drawn framebuffer
    // afterwards.
    glBindFramebuffer(GL_FRAMEBUFFER, drawn);
}

} // namespace

CScreenCopy::CScreenCopy(const CRenderer& renderer)
    : m_renderer(renderer)
    , m_names(renderer.ShareNameRegistry())
{}

// The shared pointer keeps the registry alive for this call even if the renderer has gone first.
CScreenCopy::~CScreenCopy()
{
    FreeTarget();
}

bool CScreenCopy::CanCopy() const
{
    if (!m_renderer.IsInitialised() || !(GLEW_VERSION_3_0 || GLEW_ARB_framebuffer_object)) {
        return false;
    }
    // A single-sampled copy cannot go back into a multisampled framebuffer.
    GLint sampleBuffers = 0;
    glGetIntegerv(GL_SAMPLE_BUFFERS, &sampleBuffers);
    return sampleBuffers == 0;
}

bool CScreenCopy::Store()
{
    // The earlier copy is given up at once, so after a failed Store there is nothing for Restore
    // to put back.
    m_stored = false;
    if (!CanCopy()) {
        return false;
    }
    const SRectangle viewport = CurrentViewport();
    if (viewport[2] <= 0 || viewport[3] <= 0 || !MakeTarget(viewport[2], viewport[3])) {
        return false;
    }
    CopyColour(DrawnFramebuffer(), viewport, m_framebuffer, {0, 0, viewport[2], viewport[3]});
    m_viewport = viewport;
    m_stored = true;
    return true;
}

bool CScreenCopy::Restore()
{
    // Position counts as well as size: a viewport that has only moved is refused.
    if (!m_stored || !m_renderer.IsInitialised() || CurrentViewport() != m_viewport) {
        return false;
    }
    CopyColour(m_framebuffer, {0, 0, m_viewport[2], m_viewport[3]}, DrawnFramebuffer(), m_viewport);
    return true;
}

bool CScreenCopy::MakeTarget(int width, int height)
{
    if (m_framebuffer != 0 && width == m_width && height == m_height) {
        return true;
    }
    // A new size needs new storage. This also resets the names and sizes, so a failure below
    // leaves no half-made target to reuse.
    FreeTarget();
    const GLuint drawn = DrawnFramebuffer();
    glGenFramebuffers(1, &m_framebuffer);
    m_names->Add(EGlKind::Framebuffer, m_framebuffer);
    glGenRenderbuffers(1, &m_colour);
    m_names->Add(EGlKind::Renderbuffer, m_colour);
    glBindRenderbuffer(GL_RENDERBUFFER, m_colour);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_colour);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    // Bound back before the result is looked at, so the failure path returns with the caller's
    // framebuffer too.
    glBindFramebuffer(GL_FRAMEBUFFER, drawn);
    if (!complete) {
        FreeTarget();
        return false;
    }
    m_width = width;
    m_height = height;
    return true;
}

void CScreenCopy::FreeTarget()
{
    if (m_framebuffer != 0) {
        m_names->Free(EGlKind::Framebuffer, m_framebuffer);
    }
    if (m_colour != 0) {
        m_names->Free(EGlKind::Renderbuffer, m_colour);
    }
    m_framebuffer = 0;
    m_colour = 0;
    m_width = 0;
    m_height = 0;
    m_stored = false;
}

} // namespace Rendering
