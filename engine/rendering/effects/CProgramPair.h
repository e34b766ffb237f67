// A vertex and a fragment program linked into one GLSL program, with the
// uniform location of every parameter position of both programs.
#pragma once

#include "engine/rendering/resources/CGlNameRegistry.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

class CEffectParameter;

namespace Rendering {

class CFragmentProgram;
class CProgram;
class CVertexProgram;

class CProgramPair {
public:
    // Links the two compiled stages; the pair is invalid (and draws nothing)
    // when either stage failed or the link fails.
    CProgramPair(std::shared_ptr<CGlNameRegistry> registry, const CVertexProgram& vertex,
                 const CFragmentProgram& fragment);
    ~CProgramPair();
    CProgramPair(const CProgramPair&) = delete;
    CProgramPair& operator=(const CProgramPair&) = delete;

    bool IsValid() const { return m_program != 0; }
    unsigned GetProgram() const { return m_program; }
    // Makes the program current and uploads the vertex program's named then
    // built-in parameters, then the fragment program's. Kind-7 parameters get
    // the texture unit that the effect bound them on.
    void Use(const CVertexProgram& vertex, const CFragmentProgram& fragment);

private:
    struct SSlot {
        int location;  // -1: not an active uniform, nothing is set
        unsigned type; // the uniform's GL type
        bool warned;   // a kind mismatch was logged already
    };
    struct SStage {
        std::vector<SSlot> named;
        std::vector<SSlot> builtIns;
    };

    void FindSlots(const CProgram& program, SStage& stage) const;
    SSlot Slot(const char* name) const;
    void Upload(const CProgram& program, SStage& stage);
    void Upload(const CEffectParameter& parameter, SSlot& slot, int& textureUnit);

    std::shared_ptr<CGlNameRegistry> m_registry;
    unsigned m_program = 0;
    std::vector<std::pair<std::string, unsigned>> m_uniformTypes;
    SStage m_vertex;
    SStage m_fragment;
    std::string m_pairName;
};

} // namespace Rendering
