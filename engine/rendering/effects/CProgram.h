// A shader program resource: its source and the parameters found in it.
// Named parameters are marked "param_<Name>_" in the source; five built-in
// matrices are recognised by their names anywhere in it.
#pragma once

#include "engine/rendering/effects/CEffectParameter.h"
#include "engine/rendering/resources/CRenderResource.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Rendering {

class CProgram : public CRenderResource {
public:
    enum : int {
        ModelViewMat = 0,
        ModelMat = 1,
        ViewMat = 2,
        ProjectionMat = 3,
        ModelViewProj = 4,
        BuiltInCount = 5
    };
    static const char* BuiltInName(int id);

    struct SBuiltIn {
        int id;
        std::unique_ptr<CEffectParameter> parameter;
    };

    // Stores the source and scans it for parameters; always succeeds.
    void SetSource(const std::string& text);
    const std::string& GetSource() const { return m_source; }
    // "Vertex" or "Fragment": the stage and the entry function's name.
    const std::string& GetKindName() const { return m_kindName; }

    const std::vector<SBuiltIn>& GetBuiltIns() const { return m_builtIns; }
    const std::vector<std::unique_ptr<CEffectParameter>>& GetNamedParameters() const { return m_named; }
    // Null when the source has no parameter of that name.
    CEffectParameter* FindNamedParameter(const std::string& name) const;

protected:
    explicit CProgram(std::string kindName);

private:
    void ScanParameters();

    std::string m_source;
    std::string m_kindName;
    std::vector<SBuiltIn> m_builtIns;
    std::vector<std::unique_ptr<CEffectParameter>> m_named;
    std::map<std::string, CEffectParameter*> m_byName; // a later duplicate wins
};

class CVertexProgram : public CProgram {
public:
    CVertexProgram()
        : CProgram("Vertex")
    {}
};

class CFragmentProgram : public CProgram {
public:
    CFragmentProgram()
        : CProgram("Fragment")
    {}
};

} // namespace Rendering
