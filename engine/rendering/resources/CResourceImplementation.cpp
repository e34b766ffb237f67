/*
 * Ties a GL name's stay in the registry to this object's lifetime: the constructor adds it and the
 * destructor queues it for deletion, both skipping name 0.
 */
#include "engine/rendering/resources/CResourceImplementation.h"

namespace Rendering {

CResourceImplementation::CResourceImplementation(std::shared_ptr<CGlNameRegistry> registry, EGlKind kind, unsigned name)
    : m_registry(std::move(registry))
    , m_kind(kind)
    , m_name(name)
{
    if (m_name != 0) {
        m_registry->Add(m_kind, m_name);
    }
}

CResourceImplementation::~CResourceImplementation()
{
    if (m_name != 0) {
        m_registry->Free(m_kind, m_name);
    }
}

} // namespace Rendering
