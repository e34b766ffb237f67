/*
 * Owns the GL context and keeps copies of the render states, so that GL is called only when a
 * state really changes. Init must succeed before anything else is sent, because the calls need a
 * context. For a frame, ApplyCamera brings matrices, viewport and frustum planes up to date, and
 * the draw methods then cull against those planes. DrawRenderable hands control to the renderable,
 * whose drawing comes back to DrawIndexed for the GL call.
 */
#include "engine/rendering/CRenderer.h"

#include "engine/os/MessageBox.h"
#include "engine/os/window/CWindow.h"
#include "engine/rendering/CCamera.h"
#include "engine/rendering/CRenderList.h"
#include "engine/rendering/CRenderableBase.h"
#include "engine/rendering/GlCodes.h"
#include "engine/rendering/effects/CProgramPair.h"
#include "engine/rendering/math/Matrix4.h"

#include <GL/glew.h>

namespace Rendering {
namespace {

void Enable(GLenum capability, bool enabled)
{
    if (enabled) {
        glEnable(capability);
    } else {
        glDisable(capability);
    }
}

void LoadMatrix(GLenum mode, const float* rowMajor)
{
    glMatrixMode(mode);
    glLoadIdentity();
    // GL stores matrices by column while CCamera builds them by row, hence the transposing load.
    // The matrix mode stays at the one given.
    glLoadTransposeMatrixf(rowMajor);
}

} // namespace

CRenderer::CRenderer()
    : m_names(std::make_shared<CGlNameRegistry>())
{
    SetIdentity(m_view);
    SetIdentity(m_projection);
}

bool CRenderer::Init(const Os::SDisplayConfig& config, Os::CWindow* window)
{
    m_window = window;
    if (!window || !m_context.Create(window->SdlWindow())) {
        return false;
    }
    m_context.RaiseWindow();
    m_viewportWidth = config.width;
    m_viewportHeight = config.height;
    m_context.SetSwapInterval(config.verticalSync ? 1 : 0);
    glShadeModel(GL_SMOOTH);
    glClearDepth(1.0);
    glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
    glEnable(GL_TEXTURE_2D);
    // Texture rows are read without padding. With GL's default alignment of 4, a row of 5 pixels
    // at 3 bytes would be taken as 16 bytes instead of 15.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // The setters skip values equal to the stored ones, so GL must hold the stored states from the
    // start. Otherwise setting a default value could leave GL with a different one.
    SendBlend();
    SendDepth();
    SendPolygon();
    SendCull();
    SendStencil();
    return true;
}

bool CRenderer::Release()
{
    if (!m_context.IsCreated()) {
        return true;
    }
    // GL objects have to go while the context still exists; their names cannot be deleted without
    // it.
    ReleaseGlObjects();
    if (m_context.Release()) {
        return true;
    }
    Os::ShowMessageBox("SHUTDOWN ERROR", "Release Of DC And RC Failed.");
    return false;
}

void CRenderer::SetBlendState(const SBlendState& state)
{
    if (state == m_blend) {
        return;
    }
    m_blend = state;
    SendBlend();
}

void CRenderer::SetDepthState(const SDepthState& state)
{
    if (state == m_depth) {
        return;
    }
    m_depth = state;
    SendDepth();
}

void CRenderer::SetCullState(const SCullState& state)
{
    if (state == m_cull) {
        return;
    }
    m_cull = state;
    SendCull();
}

void CRenderer::SetStencilState(const SStencilState& state)
{
    if (state == m_stencil) {
        return;
    }
    m_stencil = state;
    SendStencil();
}

void CRenderer::SendBlend() const
{
    Enable(GL_BLEND, m_blend.blendEnabled);
    // Factors are left unsent while blending is off. Nothing is lost, because any later change,
    // including switching it on, sends the whole block again.
    if (m_blend.blendEnabled) {
        glBlendFunc(GlSourceFactor(m_blend.sourceFactor), GlDestinationFactor(m_blend.destinationFactor));
    }
    Enable(GL_ALPHA_TEST, m_blend.alphaTestEnabled);
    if (m_blend.alphaTestEnabled) {
        glAlphaFunc(GlComparison(m_blend.alphaFunction), m_blend.alphaReference);
    }
}

void CRenderer::SendDepth() const
{
    Enable(GL_DEPTH_TEST, m_depth.testEnabled);
    if (m_depth.testEnabled) {
        glDepthFunc(GlComparison(m_depth.function));
    }
    // The write mask is sent even with the test off, since it also governs glClear.
    glDepthMask(m_depth.writeEnabled ? GL_TRUE : GL_FALSE);
}

void CRenderer::SendPolygon() const
{
    glPolygonMode(GL_FRONT_AND_BACK, m_polygon.wireframe ? GL_LINE : GL_FILL);
}

void CRenderer::SendCull() const
{
    Enable(GL_CULL_FACE, m_cull.enabled);
    if (!m_cull.enabled) {
        return;
    }
    glFrontFace(m_cull.frontCounterClockwise ? GL_CCW : GL_CW);
    glCullFace(m_cull.cullBack ? GL_BACK : GL_FRONT);
}

void CRenderer::SendStencil() const
{
    Enable(GL_STENCIL_TEST, m_stencil.enabled);
    if (!m_stencil.enabled) {
        return;
    }
    glStencilFunc(GlComparison(m_stencil.function), m_stencil.reference, m_stencil.mask);
    glStencilMask(m_stencil.writeMask);
    glStencilOp(GlStencilOp(m_stencil.failOp), GlStencilOp(m_stencil.depthFailOp), GlStencilOp(m_stencil.passOp));
}

void CRenderer::Clear()
{
    // GL applies the depth and stencil write masks to clearing too, so depth is cleared only while
    // depth writes are enabled.
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

void CRenderer::ClearDepth()
{
    glClear(GL_DEPTH_BUFFER_BIT);
}

void CRenderer::SwapBuffers()
{
    m_context.SwapBuffers();
}

void CRenderer::SetCamera(CCamera* camera)
{
    if (camera == m_camera) {
        return;
    }
    m_camera = camera;
    // The matrices in GL belong to the previous camera, so the next ApplyCamera must send
    // everything, whatever the new camera's marks say.
    m_cameraChanged = true;
}

void CRenderer::ApplyCamera()
{
    if (!m_camera) {
        return;
    }
    const bool all = m_cameraChanged;
    if (all || m_camera->IsDirty(CCamera::ChangedView)) {
        m_camera->BuildViewMatrix(m_view);
        LoadMatrix(GL_MODELVIEW, m_view);
    }
    if (all || m_camera->IsDirty(CCamera::ChangedProjection)) {
        m_camera->BuildProjectionMatrix(m_projection);
        LoadMatrix(GL_PROJECTION, m_projection);
        // The projection load left the projection matrix selected; later matrix calls expect the
        // model-view one.
        glMatrixMode(GL_MODELVIEW);
    }
    if (all || m_camera->IsDirty(CCamera::ChangedDepthRange)) {
        glDepthRange(m_camera->depthNear, m_camera->depthFar);
    }
    if (all || m_camera->IsDirty(CCamera::ChangedViewport)) {
        SendViewport();
    }
    // The planes depend on both matrices, and the one not rebuilt above still holds its last
    // value.
    ComputeFrustumPlanes(m_projection, m_view, m_planes);
    // After a switch the camera keeps its own marks, so parts marked by then are sent once more by
    // the next call, which clears them.
    if (all) {
        m_cameraChanged = false;
    } else {
        m_camera->changed = 0;
    }
}

void CRenderer::SendViewport() const
{
    const CCamera& c = *m_camera;
    const auto w = static_cast<float>(m_viewportWidth);
    const auto h = static_cast<float>(m_viewportHeight);
    // The fractions count from the lower left corner, as GL does. In an 800 by 600 window, left
    // 0.5 and right 1 give x = 400 and a width of 400.
    glViewport(static_cast<GLint>(c.viewportLeft * w), static_cast<GLint>(c.viewportBottom * h),
               static_cast<GLsizei>((c.viewportRight - c.viewportLeft) * w),
               static_cast<GLsizei>((c.viewportTop - c.viewportBottom) * h));
}

void CRenderer::DrawRenderList(const CRenderList& list)
{
    DeletePendingNames();
    for (std::size_t i = 0; i < list.GetCount(); ++i) {
        DrawRenderable(*list.Get(i));
    }
}

void CRenderer::DrawRenderable(CRenderableBase& renderable)
{
    // The pointer is set only while this renderable is being handled and is null between draws.
    // The test below uses the planes of the last ApplyCamera, so that call has to come before
    // drawing.
    m_currentRenderable = &renderable;
    if (renderable.GetVisible() && renderable.IsVisible(m_planes)) {
        renderable.Render(this);
    }
    m_currentRenderable = nullptr;
}

void CRenderer::DeletePendingNames()
{
    m_names->DeletePending();
}

void CRenderer::DrawIndexed(unsigned count, int primitive)
{
    // Without a current program pair nothing is drawn, and the draw is not counted.
    if (!m_currentPair) {
        return;
    }
    ++m_drawCount;
    // With the index range given, GL need not read the index buffer back to
    // find it, which would stall the driver on every draw.
    const GLuint last = m_boundVertexCount > 0 ? m_boundVertexCount - 1 : 0;
    // Four bound vertices give last = 3, and zero vertices give 0 instead of wrapping round.
    // Indices must be 32-bit and no greater than last; the null pointer means the start of the
    // bound index buffer.
    glDrawRangeElements(GlPrimitive(primitive), 0, last, static_cast<GLsizei>(count), GL_UNSIGNED_INT, nullptr);
}

} // namespace Rendering
