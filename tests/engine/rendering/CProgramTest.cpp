/*
 * Feeds shader sources to programs and checks which parameters the text scan finds. Named
 * parameters come from param_ markers, built-in ones from fixed names; the scan reads the raw
 * text, comments included.
 */
#include "engine/rendering/effects/CProgram.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Keeps the order of the scan and any duplicates.
std::vector<std::string> NamedOf(const Rendering::CProgram& program)
{
    std::vector<std::string> names;
    for (const auto& parameter : program.GetNamedParameters()) {
        names.emplace_back(parameter->GetName());
    }
    return names;
}

std::vector<int> BuiltInsOf(const Rendering::CProgram& program)
{
    std::vector<int> ids;
    for (const auto& builtIn : program.GetBuiltIns()) {
        ids.push_back(builtIn.id);
    }
    return ids;
}

TEST(CProgramTest, ScansMarkersAndBuiltInNames)
{
    const std::string longName(70, 'x');
    struct Case {
        std::string source;
        std::vector<std::string> named;
        std::vector<int> builtIns;
    };
    // A name runs from the marker to the next underscore and is cut at 63 characters. A uniform
    // declared without a marker yields no named parameter, and a repeated marker yields two
    // entries.
    const Case cases[] = {
        {"// param_InColor_ param_texture0_\nuniform vec4 InColor;", {"InColor", "texture0"}, {}},
        {"// modelViewProj\nvoid Fragment() {}", {}, {Rendering::CProgram::ModelViewProj}},
        {"uniform mat4 viewMat, modelMat; // modelViewMat", {}, {0, 1, 2}},
        {"// param_" + longName, {longName.substr(0, 63)}, {}},
        {"param_A_ param_A_", {"A", "A"}, {}},
        {"void Fragment() { gl_FragColor = vec4(1.0); }", {}, {}},
    };
    for (const Case& c : cases) {
        Rendering::CFragmentProgram program;
        program.SetSource(c.source);
        EXPECT_EQ(NamedOf(program), c.named) << c.source;
        EXPECT_EQ(BuiltInsOf(program), c.builtIns) << c.source;
    }
}

TEST(CProgramTest, NameLookupFindsTheLaterDuplicateAndMissesCutNames)
{
    Rendering::CVertexProgram program;
    const std::string longName(70, 'y');
    program.SetSource("param_A_ param_A_ param_" + longName + "_");
    EXPECT_EQ(program.GetKindName(), "Vertex");
    // Both entries called A are kept, and the lookup returns the second.
    EXPECT_EQ(program.FindNamedParameter("A"), program.GetNamedParameters()[1].get());
    // Only the first 63 characters were stored, so the full name of 70 does not match.
    EXPECT_EQ(program.FindNamedParameter(longName), nullptr);
    EXPECT_EQ(program.FindNamedParameter("B"), nullptr);
}

} // namespace
