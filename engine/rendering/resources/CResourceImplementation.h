// The GL side of a render resource, made at its first bind on the main
// thread. Its name goes back to the registry when it dies (on any thread).
#pragma once

#include "engine/rendering/resources/CGlNameRegistry.h"

#include <memory>

namespace Rendering {

class CIndexBuffer;
class CTexture;
class CVertexBuffer;

class CResourceImplementation {
public:
    virtual ~CResourceImplementation();
    CResourceImplementation(const CResourceImplementation&) = delete;
    CResourceImplementation& operator=(const CResourceImplementation&) = delete;

    unsigned GetName() const { return m_name; }

protected:
    // name 0: nothing to free (a client-memory vertex buffer).
    CResourceImplementation(std::shared_ptr<CGlNameRegistry> registry, EGlKind kind, unsigned name);

private:
    std::shared_ptr<CGlNameRegistry> m_registry;
    EGlKind m_kind;
    unsigned m_name;
};

// GL buffer name 0 when the vertices stay in client memory.
struct SVertexBuffer : CResourceImplementation {
    SVertexBuffer(std::shared_ptr<CGlNameRegistry> registry, unsigned name, CVertexBuffer* served)
        : CResourceImplementation(std::move(registry), EGlKind::Buffer, name)
        , buffer(served)
    {}
    CVertexBuffer* buffer;
};

struct SIndexBuffer : CResourceImplementation {
    SIndexBuffer(std::shared_ptr<CGlNameRegistry> registry, unsigned name, CIndexBuffer* served)
        : CResourceImplementation(std::move(registry), EGlKind::Buffer, name)
        , buffer(served)
    {}
    CIndexBuffer* buffer;
};

struct STexture : CResourceImplementation {
    STexture(std::shared_ptr<CGlNameRegistry> registry, unsigned name, CTexture* served)
        : CResourceImplementation(std::move(registry), EGlKind::Texture, name)
        , texture(served)
    {}
    CTexture* texture;
};

} // namespace Rendering
