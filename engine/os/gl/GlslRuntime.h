// The shader runtime over GLSL 1.20: compile a stage from source, link a
// vertex/fragment pair, find and set uniforms. Main thread, context current.
#pragma once

#include <string>
#include <vector>

namespace Os {

enum class EGlslStage {
    Vertex,
    Fragment
};

// Compiles source with "#version 120" and "#define <Vertex|Fragment> main"
// in front, so the entry function keeps the stage's name. Returns the
// shader name, or 0 after logging the compiler's messages under fileName
// (an empty source fails too).
unsigned CompileGlslStage(EGlslStage stage, const std::string& source, const std::string& fileName);

// Returns the program name, or 0 after logging the linker's messages.
unsigned LinkGlslProgram(unsigned vertexShader, unsigned fragmentShader, const std::string& pairName);

struct SGlslUniform {
    std::string name;
    unsigned type; // the GL type enumerant (GL_FLOAT_VEC4, GL_SAMPLER_2D, ...)
};
std::vector<SGlslUniform> GetActiveGlslUniforms(unsigned program);
// -1 when the program has no active uniform of that name.
int GetGlslUniformLocation(unsigned program, const char* name);

// What a parameter kind needs as its uniform's type: 1..4 floats, 6 a 4x4
// matrix, 7 a 2D sampler; 0 for kinds that set nothing.
unsigned GlslTypeForKind(int kind);

void UseGlslProgram(unsigned program);
// count 1..4 floats.
void SetGlslFloats(int location, int count, const float* values);
// A row-major 4x4 matrix (uploaded transposed).
void SetGlslMatrix(int location, const float* rowMajor);
void SetGlslSampler(int location, int unit);

void DeleteGlslShader(unsigned shader);
void DeleteGlslProgram(unsigned program);

} // namespace Os
