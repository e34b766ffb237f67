/*
 * Draws a renderable with one vertex and one fragment program. Programs can be shared between
 * effects, so the constructor makes this effect's own parameters, in the same order as each
 * program's named list. Draw applies the overridden states, copies the effect's values into the
 * programs' parameters by index, binds the textures, issues the indexed draw, then unbinds and
 * puts the states back. A value set on one effect therefore outlives draws by others that
 * overwrite the shared parameters.
 */
#include "engine/rendering/effects/CBaseEffect.h"

#include "engine/rendering/CRenderableBase.h"
#include "engine/rendering/CRenderer.h"
#include "engine/rendering/effects/CProgram.h"
#include "engine/rendering/resources/CIndexBuffer.h"
#include "engine/rendering/resources/CTexture.h"
#include "engine/rendering/resources/CVertexBuffer.h"

namespace Rendering {

// Both lookups must yield a program, because the body dereferences them at once to copy their
// parameter lists.
CBaseEffect::CBaseEffect(const char* vertexProgramFile, const char* fragmentProgramFile, CRenderer* renderer)
    : m_vertexProgram(renderer->GetVertexProgram(vertexProgramFile))
    , m_fragmentProgram(renderer->GetFragmentProgram(fragmentProgramFile))
{
    CopyParameters(*m_vertexProgram, m_vertexParameters, m_vertexMap);
    CopyParameters(*m_fragmentProgram, m_fragmentParameters, m_fragmentMap);
}

CBaseEffect::~CBaseEffect() = default;

void CBaseEffect::CopyParameters(const CProgram& program, SParameters& copies, SParameterMap& map)
{
    // Only the name: the program's values belong to whichever draw runs on the
    // main thread right now, and effects are also made on the worker.
    for (const auto& parameter : program.GetNamedParameters()) {
        copies.push_back(std::make_unique<CEffectParameter>(parameter->GetName()));
        // The map points at heap objects owned by the vector, so the pointers stay valid while the
        // vector grows. When a name occurs twice, both copies stay in the vector to keep the
        // indexes aligned, and the map leads to the later one.
        map[copies.back()->GetName()] = copies.back().get();
    }
}

CEffectParameter* CBaseEffect::GetVertexParameter(const std::string& name) const
{
    // The returned parameter belongs to this effect and lives as long as it does. Values written
    // to it reach the program when Draw next runs.
    const auto found = m_vertexMap.find(name);
    return found == m_vertexMap.end() ? nullptr : found->second;
}

CEffectParameter* CBaseEffect::GetFragmentParameter(const std::string& name) const
{
    const auto found = m_fragmentMap.find(name);
    return found == m_fragmentMap.end() ? nullptr : found->second;
}

void CBaseEffect::BindParameters(CRenderer* renderer, const SParameters& own, const CProgram& program)
{
    const auto& shared = program.GetNamedParameters();
    int unit = 0;
    // Index i means the same parameter in both lists, since one was copied from the other in
    // order. The double bound keeps the loop in range if SetSource has rebuilt the program's list
    // with another length.
    for (std::size_t i = 0; i < own.size() && i < shared.size(); ++i) {
        if (own[i]->GetKind() == CEffectParameter::KindTexture) {
            // Units are counted from 0 in each call and advance even for a null texture. With
            // kinds 7, 4, 7 the textures take units 0 and 1; UnbindTextures and
            // CProgramPair::Upload repeat this count and must stay in step with it.
            renderer->BindTexture(own[i]->GetTexture(), unit++);
        }
        shared[i]->CopyValue(*own[i]);
    }
}

void CBaseEffect::UnbindTextures(CRenderer* renderer, const SParameters& own, const CProgram& program)
{
    int unit = 0;
    for (const auto& parameter : own) {
        if (parameter->GetKind() == CEffectParameter::KindTexture) {
            renderer->UnbindTexture(unit++);
        }
    }
    // The shared copies must not keep the last drawn texture from the sweep.
    for (const auto& parameter : program.GetNamedParameters()) {
        if (parameter->GetKind() == CEffectParameter::KindTexture) {
            parameter->SetTexture(nullptr);
        }
    }
}

void CBaseEffect::Draw(CRenderer* renderer, CRenderableBase* renderable, bool)
{
    // The states are read before any override is applied, so these are the caller's.
    const SBlendState savedBlend = renderer->GetBlendState();
    const SCullState savedCull = renderer->GetCullState();
    const SStencilState savedStencil = renderer->GetStencilState();
    const SDepthState savedDepth = renderer->GetDepthState();
    if (overrideBlend) {
        renderer->SetBlendState(blend);
    }
    if (overrideCull) {
        renderer->SetCullState(cull);
    }
    if (overrideStencil) {
        renderer->SetStencilState(stencil);
    }
    if (overrideDepth) {
        renderer->SetDepthState(depth);
    }

    CIndexBuffer* indices = renderable->GetIndexBuffer();
    renderer->BindVertexBuffer(renderable->GetVertexBuffer());
    renderer->BindIndexBuffer(indices);
    // The values must be in the programs' parameters before the draw, because CProgramPair uploads
    // from there and knows nothing of the effect's copies.
    BindParameters(renderer, m_vertexParameters, *m_vertexProgram);
    BindParameters(renderer, m_fragmentParameters, *m_fragmentProgram);
    renderer->BindVertexProgram(m_vertexProgram.Get());
    renderer->BindFragmentProgram(m_fragmentProgram.Get());
    // A missing buffer skips just the draw call; the unbinding and state restoring below still
    // run.
    if (indices && renderable->GetVertexBuffer()) {
        renderer->DrawIndexed(indices->GetDrawCount(), primitive);
    }
    renderer->DisableProfile(m_vertexProgram.Get());
    renderer->DisableProfile(m_fragmentProgram.Get());
    UnbindTextures(renderer, m_vertexParameters, *m_vertexProgram);
    UnbindTextures(renderer, m_fragmentParameters, *m_fragmentProgram);
    renderer->UnbindVertexBuffer(renderable->GetVertexBuffer());
    renderer->UnbindIndexBuffer();

    if (overrideBlend) {
        renderer->SetBlendState(savedBlend);
    }
    if (overrideCull) {
        renderer->SetCullState(savedCull);
    }
    if (overrideStencil) {
        renderer->SetStencilState(savedStencil);
    }
    if (overrideDepth) {
        renderer->SetDepthState(savedDepth);
    }
}

} // namespace Rendering
