/*
 * Links two compiled shader stages into one GL program and feeds it their parameter values. The
 * constructor looks up a slot (location and type) for each parameter, in the order of the
 * programs' own lists. Use then walks lists and slots side by side by index, so no names are
 * searched while drawing. When a stage or the link fails, m_program stays 0 and the slot lists
 * stay empty.
 */
#include "engine/rendering/effects/CProgramPair.h"

#include "engine/os/gl/GlslRuntime.h"
#include "engine/rendering/effects/CProgram.h"
#include "engine/rendering/effects/SGlslProgram.h"

#include <cstdio>

namespace Rendering {
namespace {

unsigned ShaderOf(const CProgram& program)
{
    // The cast relies on a program's implementation being an SGlslProgram. No implementation gives
    // 0, which the constructor treats like a failed stage.
    const auto* compiled = static_cast<const SGlslProgram*>(program.GetImplementation());
    return compiled ? compiled->GetName() : 0;
}

} // namespace

CProgramPair::CProgramPair(std::shared_ptr<CGlNameRegistry> registry, const CVertexProgram& vertex,
                           const CFragmentProgram& fragment)
    : m_registry(std::move(registry))
    , m_pairName(vertex.GetName() + " + " + fragment.GetName())
{
    const unsigned vertexShader = ShaderOf(vertex);
    const unsigned fragmentShader = ShaderOf(fragment);
    if (vertexShader == 0 || fragmentShader == 0) {
        return;
    }
    m_program = Os::LinkGlslProgram(vertexShader, fragmentShader, m_pairName);
    if (m_program == 0) {
        return;
    }
    // The name is registered once the link has succeeded, and the destructor frees it through the
    // same registry, which the shared pointer keeps alive until then.
    m_registry->Add(EGlKind::Program, m_program);
    // The types must be collected before FindSlots, because Slot searches this list.
    for (const Os::SGlslUniform& uniform : Os::GetActiveGlslUniforms(m_program)) {
        m_uniformTypes.emplace_back(uniform.name, uniform.type);
    }
    FindSlots(vertex, m_vertex);
    FindSlots(fragment, m_fragment);
}

CProgramPair::~CProgramPair()
{
    if (m_program != 0) {
        m_registry->Free(EGlKind::Program, m_program);
    }
}

CProgramPair::SSlot CProgramPair::Slot(const char* name) const
{
    const int location = Os::GetGlslUniformLocation(m_program, name);
    // The type stays 0 for a name that is not among the active uniforms.
    unsigned type = 0;
    for (const auto& [uniformName, uniformType] : m_uniformTypes) {
        if (uniformName == name) {
            type = uniformType;
        }
    }
    return {location, type, false};
}

void CProgramPair::FindSlots(const CProgram& program, SStage& stage) const
{
    // A slot is pushed for each parameter, even one with location -1; leaving it out would shift
    // the later indexes in Upload.
    for (const auto& parameter : program.GetNamedParameters()) {
        stage.named.push_back(Slot(parameter->GetName()));
    }
    for (const CProgram::SBuiltIn& builtIn : program.GetBuiltIns()) {
        stage.builtIns.push_back(Slot(builtIn.parameter->GetName()));
    }
}

void CProgramPair::Use(const CVertexProgram& vertex, const CFragmentProgram& fragment)
{
    // The uploads pass a location but no program name, so the program has to be current first.
    Os::UseGlslProgram(m_program);
    Upload(vertex, m_vertex);
    Upload(fragment, m_fragment);
}

void CProgramPair::Upload(const CProgram& program, SStage& stage)
{
    // The count restarts at 0 for each stage, as in CBaseEffect::BindParameters, and runs on from
    // the named parameters into the built-ins.
    int textureUnit = 0;
    const auto& named = program.GetNamedParameters();
    for (std::size_t i = 0; i < named.size() && i < stage.named.size(); ++i) {
        Upload(*named[i], stage.named[i], textureUnit);
    }
    const auto& builtIns = program.GetBuiltIns();
    for (std::size_t i = 0; i < builtIns.size() && i < stage.builtIns.size(); ++i) {
        Upload(*builtIns[i].parameter, stage.builtIns[i], textureUnit);
    }
}

void CProgramPair::Upload(const CEffectParameter& parameter, SSlot& slot, int& textureUnit)
{
    // The unit is taken before the early returns below: if the first of two textures has location
    // -1, the second still gets unit 1.
    const int kind = parameter.GetKind();
    // The effect bound this texture on the stage's next unit, whether or not
    // the shader uses it.
    const int unit = kind == CEffectParameter::KindTexture ? textureUnit++ : 0;
    const unsigned wanted = Os::GlslTypeForKind(kind);
    if (slot.location < 0 || wanted == 0) {
        return;
    }
    if (wanted != slot.type) {
        // GL would refuse the call and keep the old value; say so once.
        if (!slot.warned) {
            std::fprintf(stderr, "Shader parameter %s of %s has the wrong type for kind %d\n", parameter.GetName(),
                         m_pairName.c_str(), kind);
        }
        slot.warned = true;
        return;
    }
    if (kind == CEffectParameter::KindTexture) {
        Os::SetGlslSampler(slot.location, unit);
    } else if (kind == CEffectParameter::KindMatrix) {
        Os::SetGlslMatrix(slot.location, parameter.GetValue());
    } else {
        // For these kinds the kind is also the number of floats, such as 2 after SetVector2.
        Os::SetGlslFloats(slot.location, kind, parameter.GetValue());
    }
}

} // namespace Rendering
