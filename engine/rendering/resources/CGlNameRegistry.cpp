/*
 * Keeps GL names in two containers behind one mutex: a set of live kind and name pairs, and a list
 * of names waiting for deletion. Free moves a pair from the first to the second. DeletePending and
 * DeleteAll take the names out under the lock and make the GL calls after releasing it, so a
 * thread that frees a resource does not wait for them.
 */
#include "engine/rendering/resources/CGlNameRegistry.h"

#include "engine/os/gl/GlslRuntime.h"

#include <GL/glew.h>

namespace Rendering {

void CGlNameRegistry::Add(EGlKind kind, unsigned name)
{
    if (name == 0) {
        return;
    }
    const std::lock_guard<std::mutex> guard(m_lock);
    m_live.insert({kind, name});
}

void CGlNameRegistry::Free(EGlKind kind, unsigned name)
{
    const std::lock_guard<std::mutex> guard(m_lock);
    // Only a live name is queued, so a second Free, or one after DeleteAll, adds nothing to the
    // list.
    if (m_live.erase({kind, name}) != 0) {
        m_pending.push_back({kind, name});
    }
}

void CGlNameRegistry::DeletePending()
{
    std::vector<SName> names;
    {
        const std::lock_guard<std::mutex> guard(m_lock);
        names.swap(m_pending);
    }
    Delete(names);
}

void CGlNameRegistry::DeleteAll()
{
    std::vector<SName> names;
    {
        const std::lock_guard<std::mutex> guard(m_lock);
        names.swap(m_pending);
        // Free took the pending names out of the live set, so joining the two does not delete a
        // name twice.
        names.insert(names.end(), m_live.begin(), m_live.end());
        m_live.clear();
    }
    Delete(names);
}

std::size_t CGlNameRegistry::GetPendingCount() const
{
    const std::lock_guard<std::mutex> guard(m_lock);
    return m_pending.size();
}

std::size_t CGlNameRegistry::GetLiveCount() const
{
    const std::lock_guard<std::mutex> guard(m_lock);
    return m_live.size();
}

void CGlNameRegistry::Delete(const std::vector<SName>& names)
{
    for (const SName& entry : names) {
        const GLuint name = entry.second;
        switch (entry.first) {
        case EGlKind::Buffer: glDeleteBuffers(1, &name); break;
        case EGlKind::Texture: glDeleteTextures(1, &name); break;
        case EGlKind::Shader: Os::DeleteGlslShader(name); break;
        case EGlKind::Program: Os::DeleteGlslProgram(name); break;
        case EGlKind::Framebuffer: glDeleteFramebuffers(1, &name); break;
        case EGlKind::Renderbuffer: glDeleteRenderbuffers(1, &name); break;
        }
    }
}

} // namespace Rendering
