// Base of every render resource: shared, named data that gets its GL object
// at its first bind.
#pragma once

#include "engine/core/CSharedObject.h"
#include "engine/rendering/resources/CResourceImplementation.h"

#include <memory>
#include <string>

namespace Rendering {

class CRenderResource : public Service::CSharedObject {
public:
    ~CRenderResource() override;

    CResourceImplementation* GetImplementation() const { return m_implementation.get(); }
    void SetImplementation(std::unique_ptr<CResourceImplementation> implementation);

    // The cache key; empty for unnamed resources.
    const std::string& GetName() const { return m_name; }
    void SetName(const std::string& name) { m_name = name; }

    // Set when an image's pixels were replaced; cleared by the texture's re-upload.
    bool IsChanged() const { return m_changed; }
    void SetChanged(bool changed) { m_changed = changed; }

protected:
    // autoDelete: the last reference deletes the resource. The renderer keeps
    // listed resources until its sweep, so only resources it does not list
    // (unnamed vertex and index buffers) are auto-deleted.
    explicit CRenderResource(bool autoDelete = false);

private:
    std::unique_ptr<CResourceImplementation> m_implementation;
    std::string m_name;
    bool m_changed = false;
};

} // namespace Rendering
