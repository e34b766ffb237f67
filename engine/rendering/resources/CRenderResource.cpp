/*
 * Owns the resource's GL side through a unique pointer, so replacing or destroying it hands the
 * old GL name back to the registry.
 */
#include "engine/rendering/resources/CRenderResource.h"

namespace Rendering {

CRenderResource::CRenderResource(bool autoDelete)
    : Service::CSharedObject(autoDelete)
{}

CRenderResource::~CRenderResource() = default;

void CRenderResource::SetImplementation(std::unique_ptr<CResourceImplementation> implementation)
{
    m_implementation = std::move(implementation);
}

} // namespace Rendering
