/*
 * Compiles GLSL stages, links them into programs and sets their uniforms, with 0 standing for
 * failure or no type. A pair goes through CompileGlslStage twice, then LinkGlslProgram, then
 * UseGlslProgram before any setter, as the setters write to the program in use. Each call needs a
 * current GL context, and the caller deletes the returned shaders and programs.
 */
#include "engine/os/gl/GlslRuntime.h"

#include <GL/glew.h>

#include <cstdio>

namespace Os {
namespace {

void LogInfo(const char* what, const std::string& name, const std::string& log)
{
    std::fprintf(stderr, "GLSL %s failed for %s%s%s\n", what, name.c_str(), log.empty() ? "" : ":\n", log.c_str());
}

std::string ShaderLog(GLuint shader)
{
    // The reported length counts the closing null, and it is 0 when there is no log.
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    std::string log(static_cast<std::size_t>(length > 0 ? length : 0), '\0');
    if (length > 0) {
        glGetShaderInfoLog(shader, length, nullptr, log.data());
    }
    return log;
}

std::string ProgramLog(GLuint program)
{
    GLint length = 0;
    glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
    std::string log(static_cast<std::size_t>(length > 0 ? length : 0), '\0');
    if (length > 0) {
        glGetProgramInfoLog(program, length, nullptr, log.data());
    }
    return log;
}

} // namespace

unsigned CompileGlslStage(EGlslStage stage, const std::string& source, const std::string& fileName)
{
    if (source.empty()) {
        LogInfo("compile", fileName, "empty source");
        return 0;
    }
    const bool vertex = stage == EGlslStage::Vertex;
    // Log line numbers are two lines past the file's own.
    const char* header = vertex ? "#version 120\n#define Vertex main\n" : "#version 120\n#define Fragment main\n";
    // The header goes in front as a string of its own, since #version must precede the code; a
    // source must not bring its own. Its #define renames the source's Vertex or Fragment function
    // to main, the entry point GLSL requires.
    const GLchar* parts[2] = {header, source.c_str()};
    const GLuint shader = glCreateShader(vertex ? GL_VERTEX_SHADER : GL_FRAGMENT_SHADER);
    if (shader == 0) {
        return 0;
    }
    // Null lengths tell GL that both strings end at their null character.
    glShaderSource(shader, 2, parts, nullptr);
    glCompileShader(shader);
    GLint status = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &status);
    if (status != GL_TRUE) {
        LogInfo("compile", fileName, ShaderLog(shader));
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

unsigned LinkGlslProgram(unsigned vertexShader, unsigned fragmentShader, const std::string& pairName)
{
    const GLuint program = glCreateProgram();
    if (program == 0) {
        return 0;
    }
    // The program does not take over the shaders. One deleted while still attached is only marked,
    // and goes once no program holds it.
    glAttachShader(program, vertexShader);
    glAttachShader(program, fragmentShader);
    glLinkProgram(program);
    GLint status = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &status);
    if (status != GL_TRUE) {
        LogInfo("link", pairName, ProgramLog(program));
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

std::vector<SGlslUniform> GetActiveGlslUniforms(unsigned program)
{
    GLint count = 0;
    GLint longest = 0;
    glGetProgramiv(program, GL_ACTIVE_UNIFORMS, &count);
    glGetProgramiv(program, GL_ACTIVE_UNIFORM_MAX_LENGTH, &longest);
    std::vector<SGlslUniform> uniforms;
    // One buffer serves all names. The longest length includes the closing null, and at least one
    // byte is kept so that GL has room to write it.
    std::string name(static_cast<std::size_t>(longest > 0 ? longest : 1), '\0');
    for (GLint i = 0; i < count; ++i) {
        GLsizei length = 0;
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(program, static_cast<GLuint>(i), static_cast<GLsizei>(name.size()), &length, &size, &type,
                           name.data());
        // The length GL returns leaves out the null, so substr cuts off that and any rest of a
        // longer earlier name. Arrays are reported with "[0]" at the end.
        uniforms.push_back({name.substr(0, static_cast<std::size_t>(length)), type});
    }
    return uniforms;
}

int GetGlslUniformLocation(unsigned program, const char* name)
{
    // Gives -1 for a name that is not an active uniform; the glUniform calls silently ignore that
    // location.
    return glGetUniformLocation(program, name);
}

unsigned GlslTypeForKind(int kind)
{
    switch (kind) {
    case 1: return GL_FLOAT;
    case 2: return GL_FLOAT_VEC2;
    case 3: return GL_FLOAT_VEC3;
    case 4: return GL_FLOAT_VEC4;
    case 6: return GL_FLOAT_MAT4;
    case 7: return GL_SAMPLER_2D;
    // Kinds without a GLSL type here, 5 among them, give 0, which matches none of the types above.
    default: return 0;
    }
}

void UseGlslProgram(unsigned program)
{
    glUseProgram(program);
}

void SetGlslFloats(int location, int count, const float* values)
{
    // The count is the number of components of one uniform, not an array length: 3 reads three
    // floats into a vec3. Other counts set nothing.
    switch (count) {
    case 1: glUniform1fv(location, 1, values); break;
    case 2: glUniform2fv(location, 1, values); break;
    case 3: glUniform3fv(location, 1, values); break;
    case 4: glUniform4fv(location, 1, values); break;
    default: break;
    }
}

void SetGlslMatrix(int location, const float* rowMajor)
{
    // GL stores matrices by column, so GL_TRUE has it transpose the row-major input.
    glUniformMatrix4fv(location, 1, GL_TRUE, rowMajor);
}

void SetGlslSampler(int location, int unit)
{
    // Takes the texture unit's number, such as 0, not GL_TEXTURE0 or a texture name.
    glUniform1i(location, unit);
}

void DeleteGlslShader(unsigned shader)
{
    glDeleteShader(shader);
}

void DeleteGlslProgram(unsigned program)
{
    glDeleteProgram(program);
}

} // namespace Os
