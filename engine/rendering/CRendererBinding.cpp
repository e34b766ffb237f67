// The renderer's binding of buffers, textures and program pairs for a draw.
#include "engine/rendering/CRenderer.h"

#include "engine/os/gl/GlslRuntime.h"
#include "engine/rendering/CRenderableBase.h"
#include "engine/rendering/GlCodes.h"
#include "engine/rendering/effects/CProgram.h"
#include "engine/rendering/effects/CProgramPair.h"
#include "engine/rendering/effects/SGlslProgram.h"
#include "engine/rendering/images/CImage.h"
#include "engine/rendering/images/ImageHalving.h"
#include "engine/rendering/math/Matrix4.h"
#include "engine/rendering/resources/CIndexBuffer.h"
#include "engine/rendering/resources/CTexture.h"
#include "engine/rendering/resources/CVertexBuffer.h"

#include <GL/glew.h>

#include <cstdint>
#include <memory>

namespace Rendering {
namespace {

// base 0 is the bound buffer object: the pointer is then an offset into it.
const GLvoid* At(std::uintptr_t base, int offset)
{
    // The sum is made on integers, so a base of 0 gives a plain offset: offset 12 becomes the
    // pointer value 12, which GL reads as byte 12 of the bound buffer.
    return reinterpret_cast<const GLvoid*>(base + static_cast<std::uintptr_t>(offset));
}

// The picture and its whole mipmap chain, down to 1 x 1.
void UploadLevels(const CImage& image)
{
    // A format other than RGBA is sent as RGB, three bytes a pixel.
    const bool rgba = image.GetFormat() == CImage::FormatRgba;
    const GLint internalFormat = rgba ? 4 : 3;
    const GLenum format = rgba ? GL_RGBA : GL_RGB;
    int width = image.GetSize(0);
    int height = image.GetSize(1);
    glTexImage2D(GL_TEXTURE_2D, 0, internalFormat, width, height, 0, format, GL_UNSIGNED_BYTE, image.GetData());
    std::unique_ptr<std::uint8_t[]> level;
    // The chain goes on until both sides are down to 1, so a long thin picture still gets levels
    // after its short side has reached 1.
    for (GLint index = 1; width > 1 || height > 1; ++index) {
        // Each level is made from the one before, level 1 from the image's own pixels. HalveImage
        // needs the old size, so the sides are halved after it; the old level is freed only once
        // the new one exists.
        level = HalveImage(index == 1 ? image.GetData() : level.get(), width, height, image.GetBytesPerPixel());
        width = HalvedSide(width);
        height = HalvedSide(height);
        glTexImage2D(GL_TEXTURE_2D, index, internalFormat, width, height, 0, format, GL_UNSIGNED_BYTE, level.get());
    }
}

bool HasPixels(const CImage* image)
{
    return image && image->GetData() && image->GetSize(0) > 0 && image->GetSize(1) > 0;
}

} // namespace

// Makes the GL buffer on the first bind, then points the fixed vertex arrays at the fields the
// format has. A null buffer leaves the former binding and vertex count as they were.
void CRenderer::BindVertexBuffer(CVertexBuffer* buffer)
{
    if (!buffer) {
        return;
    }
    const CVertexFormat& format = buffer->GetFormat();
    if (!buffer->GetImplementation()) {
        GLuint name = 0;
        // With client memory the name stays 0 and GL reads the vertices from the buffer's own data
        // at the draw, so that data must still be there then.
        if (!format.clientMemory) {
            glGenBuffers(1, &name);
            glBindBuffer(GL_ARRAY_BUFFER, name);
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(buffer->GetDataSize()), buffer->GetData(),
                         GL_STATIC_DRAW);
        }
        buffer->SetImplementation(std::make_unique<SVertexBuffer>(m_names, name, buffer));
    }
    const GLuint name = buffer->GetImplementation()->GetName();
    m_boundVertexCount = buffer->GetVertexCount();
    // This has to come before the pointer calls: each of them records the buffer bound at that
    // moment, and takes its pointer as a real address when that is 0.
    glBindBuffer(GL_ARRAY_BUFFER, name);
    const std::uintptr_t base = name != 0 ? 0 : reinterpret_cast<std::uintptr_t>(buffer->GetData());
    const GLsizei stride = buffer->GetStride();
    if (format.HasPosition()) {
        glEnableClientState(GL_VERTEX_ARRAY);
        glVertexPointer(format.GetPositionFloats(), GL_FLOAT, stride, At(base, format.positionOffset));
    }
    if (format.HasNormal()) {
        glEnableClientState(GL_NORMAL_ARRAY);
        glNormalPointer(GL_FLOAT, stride, At(base, format.normalOffset));
    }
    if (format.HasColor(0)) {
        glEnableClientState(GL_COLOR_ARRAY);
        glColorPointer(format.GetColorFloats(0), GL_FLOAT, stride, At(base, format.colorOffsets[0]));
    }
    if (format.HasColor(1)) {
        // GL takes exactly three components for the secondary colour.
        glEnableClientState(GL_SECONDARY_COLOR_ARRAY);
        glSecondaryColorPointer(3, GL_FLOAT, stride, At(base, format.colorOffsets[1]));
    }
    for (int set = 0; set < 3; ++set) {
        if (!format.HasTexCoord(set)) {
            continue;
        }
        // The coordinate pointer and its enable act on the client texture unit selected here, one
        // unit for each set.
        glClientActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(set));
        glTexCoordPointer(format.GetTexCoordFloats(set), GL_FLOAT, stride, At(base, format.texCoordOffsets[set]));
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    }
    glClientActiveTexture(GL_TEXTURE0);
}

// Turns off just the arrays this buffer's format has, so it must get the buffer that was bound;
// another format could leave an array on for the next draw.
void CRenderer::UnbindVertexBuffer(CVertexBuffer* buffer)
{
    if (!buffer) {
        return;
    }
    const CVertexFormat& format = buffer->GetFormat();
    m_boundVertexCount = 0;
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    if (format.HasPosition()) {
        glDisableClientState(GL_VERTEX_ARRAY);
    }
    if (format.HasNormal()) {
        glDisableClientState(GL_NORMAL_ARRAY);
    }
    if (format.HasColor(0)) {
        glDisableClientState(GL_COLOR_ARRAY);
    }
    if (format.HasColor(1)) {
        glDisableClientState(GL_SECONDARY_COLOR_ARRAY);
    }
    for (int set = 0; set < 3; ++set) {
        if (!format.HasTexCoord(set)) {
            continue;
        }
        glClientActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(set));
        glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(set));
        glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    }
    // Back to unit 0, which code that selects no unit of its own relies on.
    glClientActiveTexture(GL_TEXTURE0);
    glActiveTexture(GL_TEXTURE0);
}

void CRenderer::BindIndexBuffer(CIndexBuffer* buffer)
{
    if (!buffer) {
        return;
    }
    if (!buffer->GetImplementation()) {
        GLuint name = 0;
        glGenBuffers(1, &name);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, name);
        // Four bytes an index, over the whole capacity: 6 indices take 24 bytes. The capacity is
        // widened before it is multiplied.
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(buffer->GetCapacity()) * 4, buffer->GetIndices(),
                     GL_STATIC_DRAW);
        buffer->SetImplementation(std::make_unique<SIndexBuffer>(m_names, name, buffer));
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffer->GetImplementation()->GetName());
}

void CRenderer::UnbindIndexBuffer()
{
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
}

void CRenderer::BindTexture(CTexture* texture, int unit)
{
    if (!texture) {
        return;
    }
    // The unit is selected first because the bind, the upload and the texture parameters all act
    // on the active unit.
    glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
    CImage* image = texture->GetImage();
    if (!texture->GetImplementation()) {
        UploadTexture(texture);
    } else {
        glBindTexture(GL_TEXTURE_2D, texture->GetImplementation()->GetName());
        if (image && image->IsChanged()) {
            // Fresh mipmaps too, or minified draws would show the old picture.
            if (HasPixels(image)) {
                UploadLevels(*image);
            }
            // Cleared even when there were no pixels to send, so the next bind does not try again.
            image->SetChanged(false);
        }
    }
}

// Runs from BindTexture on the first bind, with the wanted unit already active, and leaves the new
// texture bound there.
void CRenderer::UploadTexture(CTexture* texture)
{
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    // Set before the pixels are looked at: a texture without a picture gets its name too, and is
    // not made anew at each bind.
    texture->SetImplementation(std::make_unique<STexture>(m_names, name, texture));
    CImage* image = texture->GetImage();
    // A picture that failed to decode is 0 x 0: nothing to upload.
    if (HasPixels(image)) {
        UploadLevels(*image);
    }
    if (image) {
        // The upload has just taken the current pixels; a flag left set would send them again at
        // the next bind.
        image->SetChanged(false);
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, static_cast<GLint>(GlMinFilter(texture->GetMinFilter())));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, static_cast<GLint>(GlWrap(texture->GetWrap(0))));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, static_cast<GLint>(GlWrap(texture->GetWrap(1))));
}

void CRenderer::UnbindTexture(int unit)
{
    glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
    glBindTexture(GL_TEXTURE_2D, 0);
}

// The kind name "Vertex" selects the vertex stage, and another name the fragment stage. The result
// is stored whatever shader number comes back, so the binds below compile a program once.
void CRenderer::Compile(CProgram* program)
{
    const Os::EGlslStage stage = program->GetKindName() == "Vertex" ? Os::EGlslStage::Vertex : Os::EGlslStage::Fragment;
    const unsigned shader = Os::CompileGlslStage(stage, program->GetSource(), program->GetName());
    program->SetImplementation(std::make_unique<SGlslProgram>(m_names, shader, program));
}

// Must run before BindFragmentProgram, which pairs its program with the one remembered here. A
// null program clears that memory, and the fragment bind then makes no pair current.
void CRenderer::BindVertexProgram(CVertexProgram* program)
{
    m_pendingVertex = program;
    if (!program) {
        return;
    }
    if (!program->GetImplementation()) {
        Compile(program);
    }
    float model[16];
    if (m_currentRenderable) {
        m_currentRenderable->GetWorldTransform()->GetMatrix(model);
    } else {
        // With no renderable being drawn, the vertices count as world coordinates already.
        SetIdentity(model);
    }
    float viewModel[16];
    MultiplyMatrix(m_view, model, viewModel);
    float all[16];
    MultiplyMatrix(m_projection, viewModel, all);
    // The order is fixed by the built-in ids, which index this array: 0 view-model, 1 model, 2
    // view, 3 projection, 4 all three multiplied.
    const float* values[CProgram::BuiltInCount] = {viewModel, model, m_view, m_projection, all};
    for (const CProgram::SBuiltIn& builtIn : program->GetBuiltIns()) {
        builtIn.parameter->SetMatrix(values[builtIn.id]);
    }
}

void CRenderer::BindFragmentProgram(CFragmentProgram* program)
{
    // Cleared first, so that each early return below leaves no current pair.
    m_currentPair = nullptr;
    if (!program || !m_pendingVertex) {
        return;
    }
    if (!program->GetImplementation()) {
        Compile(program);
    }
    // The lookup adds an empty entry for a new pair and the reference fills it in place. A pair
    // that failed to link stays in the map, so linking is not tried again at every draw.
    std::unique_ptr<CProgramPair>& pair = m_pairs[{m_pendingVertex, program}];
    if (!pair) {
        pair = std::make_unique<CProgramPair>(m_names, *m_pendingVertex, *program);
    }
    // A failed pair is never made current: the previous program would draw.
    if (!pair->IsValid()) {
        return;
    }
    pair->Use(*m_pendingVertex, *program);
    m_currentPair = pair.get();
}

// The argument plays no part: program 0 takes the whole pair off, vertex and fragment stage
// together.
void CRenderer::DisableProfile(CProgram*)
{
    Os::UseGlslProgram(0);
    m_currentPair = nullptr;
}

} // namespace Rendering
