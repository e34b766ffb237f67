// Every GL object name the renderer made. Resources may die on any thread,
// but GL calls belong to the main thread with the context current, so a
// dying resource only hands its name in here and the main thread deletes it.
#pragma once

#include <cstddef>
#include <mutex>
#include <set>
#include <utility>
#include <vector>

namespace Rendering {

enum class EGlKind {
    Buffer,
    Texture,
    Shader,
    Program,
    Framebuffer,
    Renderbuffer
};

class CGlNameRegistry {
public:
    // Main thread: a name that was just created.
    void Add(EGlKind kind, unsigned name);
    // Any thread: the name is no longer used; deleted at the next DeletePending.
    void Free(EGlKind kind, unsigned name);
    // Main thread, context current.
    void DeletePending();
    // Main thread, context current, before the context goes: deletes every
    // live name; names freed afterwards are only forgotten.
    void DeleteAll();

    std::size_t GetPendingCount() const;
    std::size_t GetLiveCount() const;

private:
    using SName = std::pair<EGlKind, unsigned>;
    static void Delete(const std::vector<SName>& names);

    mutable std::mutex m_lock;
    std::set<SName> m_live;
    std::vector<SName> m_pending;
};

} // namespace Rendering
