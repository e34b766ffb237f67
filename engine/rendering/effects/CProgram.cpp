/*
 * Finds a shader's parameters by plain text search in its source. SetSource stores the text and
 * rebuilds the built-in list, the named list and the name map together. That destroys the earlier
 * parameter objects, so pointers obtained before a new SetSource must not be kept.
 */
#include "engine/rendering/effects/CProgram.h"

namespace Rendering {

const char* CProgram::BuiltInName(int id)
{
    static const char* const names[BuiltInCount] = {"modelViewMat", "modelMat", "viewMat", "projectionMat",
                                                    "modelViewProj"};
    return id >= 0 && id < BuiltInCount ? names[id] : "";
}

CProgram::CProgram(std::string kindName)
    : m_kindName(std::move(kindName))
{}

void CProgram::SetSource(const std::string& text)
{
    m_source = text;
    ScanParameters();
}

CEffectParameter* CProgram::FindNamedParameter(const std::string& name) const
{
    const auto found = m_byName.find(name);
    return found == m_byName.end() ? nullptr : found->second;
}

void CProgram::ScanParameters()
{
    m_builtIns.clear();
    m_named.clear();
    m_byName.clear();
    for (int id = 0; id < BuiltInCount; ++id) {
        // This is a substring match, so a name inside a comment or a longer identifier counts too.
        if (m_source.find(BuiltInName(id)) != std::string::npos) {
            m_builtIns.push_back({id, std::make_unique<CEffectParameter>(BuiltInName(id))});
        }
    }

    static const std::string marker = "param_";
    std::size_t at = m_source.find(marker);
    while (at != std::string::npos) {
        const std::size_t start = at + marker.size();
        const std::size_t end = m_source.find('_', start);
        // For "param_Color_" at position 0, start is 6 and end is 11, which gives the five
        // characters "Color". Without a closing underscore the rest of the source becomes the name
        // and the scan stops.
        const std::string name = m_source.substr(start, end == std::string::npos ? std::string::npos : end - start);
        m_named.push_back(std::make_unique<CEffectParameter>(name.c_str()));
        m_byName[m_named.back()->GetName()] = m_named.back().get();
        if (end == std::string::npos) {
            break;
        }
        // Each further marker adds an entry, even for a name already found.
        at = m_source.find(marker, end);
    }
}

} // namespace Rendering
