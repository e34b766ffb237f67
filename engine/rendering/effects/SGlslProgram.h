// The compiled GLSL stage of a program resource (name 0 when it failed).
#pragma once

#include "engine/rendering/resources/CResourceImplementation.h"

namespace Rendering {

class CProgram;

struct SGlslProgram : CResourceImplementation {
    SGlslProgram(std::shared_ptr<CGlNameRegistry> registry, unsigned shader, CProgram* served)
        : CResourceImplementation(std::move(registry), EGlKind::Shader, shader)
        , program(served)
    {}
    bool IsValid() const { return GetName() != 0; }
    CProgram* program;
};

} // namespace Rendering
