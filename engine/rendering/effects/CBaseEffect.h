// An effect: a vertex and a fragment program with this effect's own copies
// of their named parameters, and optional overrides of the render states.
#pragma once

#include "engine/core/CSmartPointer.h"
#include "engine/rendering/SRenderStates.h"
#include "engine/rendering/effects/CEffectParameter.h"
#include "engine/rendering/effects/IEffect.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace Rendering {

class CFragmentProgram;
class CProgram;
class CVertexProgram;

class CBaseEffect : public IEffect {
public:
    // The programs come from the renderer's cache (read on first request).
    CBaseEffect(const char* vertexProgramFile, const char* fragmentProgramFile, CRenderer* renderer);
    ~CBaseEffect() override;
    CBaseEffect(const CBaseEffect&) = delete;
    CBaseEffect& operator=(const CBaseEffect&) = delete;

    // This effect's parameter, or null when the program has none of the name.
    CEffectParameter* GetVertexParameter(const std::string& name) const;
    CEffectParameter* GetFragmentParameter(const std::string& name) const;

    void Draw(CRenderer* renderer, CRenderableBase* renderable, bool first) override;

    // Set directly by the users after construction.
    SBlendState blend;
    bool overrideBlend = false;
    SCullState cull;
    bool overrideCull = false;
    SStencilState stencil;
    bool overrideStencil = false;
    SDepthState depth;
    bool overrideDepth = false;
    int primitive = 3; // triangles

private:
    using SParameters = std::vector<std::unique_ptr<CEffectParameter>>;
    using SParameterMap = std::unordered_map<std::string, CEffectParameter*>;

    static void CopyParameters(const CProgram& program, SParameters& copies, SParameterMap& map);
    static void BindParameters(CRenderer* renderer, const SParameters& own, const CProgram& program);
    static void UnbindTextures(CRenderer* renderer, const SParameters& own, const CProgram& program);

    Service::CSmartPointer<CVertexProgram> m_vertexProgram;
    Service::CSmartPointer<CFragmentProgram> m_fragmentProgram;
    SParameters m_vertexParameters;
    SParameters m_fragmentParameters;
    SParameterMap m_vertexMap;
    SParameterMap m_fragmentMap;
};

} // namespace Rendering
