/*
 * Walks a parsed TinyXML tree by dotted paths and reads attributes off the element it stands on.
 * GoTo descends and sets the anchor, EnterChild moves the cursor alone, and the typed getters go
 * through GetAttributeText, which calls GoTo for whatever precedes the last dot. A non-empty
 * m_savedPath makes the next Reset stop at the anchor, so getting back to the root can take two
 * calls.
 */
#include "engine/xml/CXmlNavigator.h"

#include "engine/xml/XmlParse.h"
#include "engine/xml/XmlValue.h"

#include <cassert>
#include <cstring>
#include <string_view>

// Defined here because the header only forward-declares TiXmlDocument, and destroying the
// unique_ptr member needs the complete type.
CXmlNavigator::CXmlNavigator() = default;
CXmlNavigator::~CXmlNavigator() = default;

bool CXmlNavigator::Parse(const char* text)
{
    std::unique_ptr<TiXmlDocument> document = ParseXmlText(text);
    if (!document) {
        return false;
    }
    m_document = std::move(document);
    m_root = m_document->FirstChildElement();
    // Nothing of the old document may survive: Reset() would return to a
    // saved anchor.
    m_savedPath.clear();
    // Pushed positions point into the document that the move above destroyed.
    m_positions.clear();
    Reset();
    return true;
}

void CXmlNavigator::Reset()
{
    if (!m_savedPath.empty()) {
        m_cursor = m_anchor;
        m_savedPath.clear();
        return;
    }
    m_anchor = m_cursor = m_root;
    m_currentPath.clear();
}

bool CXmlNavigator::GoTo(const char* dottedPath, bool fromRoot)
{
    const std::string_view path(dottedPath);
    // Only the text is compared: after NextSibling the path "a.b" still matches and the cursor
    // stays on the sibling, so reading "a.b.x" gives that sibling's x.
    if (m_currentPath == path) {
        return true;
    }
    if (fromRoot) {
        // Reset() alone would only go back to a sibling reached by
        // NextSibling, and the walk would then miss paths that exist.
        m_savedPath.clear();
        Reset();
    } else {
        m_cursor = m_anchor;
        m_savedPath = m_currentPath;
    }
    std::size_t start = 0;
    // Takes every name but the last: "a.b.c" enters a and b here and leaves c to EnterChild.
    for (std::size_t dot = path.find('.'); dot != std::string_view::npos;
         start = dot + 1, dot = path.find('.', start)) {
        const std::string name(path.substr(start, dot - start));
        const TiXmlElement* child = m_cursor ? m_cursor->FirstChildElement(name) : nullptr;
        if (child == nullptr) {
            // In a relative walk the first Reset may only use up m_savedPath and return to the
            // anchor; the second then reaches the root and clears m_currentPath.
            Reset();
            Reset();
            return false;
        }
        m_cursor = child;
        AppendToPath(name);
    }
    if (!EnterChild(std::string(path.substr(start)).c_str())) {
        // EnterChild has already called Reset once, so this call completes the return to the root.
        Reset();
        return false;
    }
    m_anchor = m_cursor;
    m_savedPath.clear();
    return true;
}

bool CXmlNavigator::EnterChild(const char* name)
{
    const TiXmlElement* child = m_cursor ? m_cursor->FirstChildElement(name) : nullptr;
    if (child == nullptr) {
        Reset();
        return false;
    }
    m_cursor = child;
    AppendToPath(name);
    return true;
}

bool CXmlNavigator::NextSibling(const char* name)
{
    const TiXmlElement* next = m_cursor ? m_cursor->NextSiblingElement(name) : nullptr;
    if (next == nullptr) {
        return false;
    }
    m_anchor = m_cursor = next;
    m_savedPath = m_currentPath;
    return true;
}

void CXmlNavigator::PushPosition()
{
    m_positions.push_back({m_anchor, m_currentPath});
    m_positions.push_back({m_cursor, m_savedPath});
}

void CXmlNavigator::PopPosition()
{
    assert(m_positions.size() >= 2 && "PopPosition without PushPosition");
    if (m_positions.size() < 2) {
        return;
    }
    // Unwinds in the reverse order of PushPosition: the cursor's entry lies on top of the
    // anchor's.
    m_cursor = m_positions.back().element;
    m_savedPath = std::move(m_positions.back().path);
    m_positions.pop_back();
    m_anchor = m_positions.back().element;
    m_currentPath = std::move(m_positions.back().path);
    m_positions.pop_back();
}

const char* CXmlNavigator::GetAttributeText(const char* path, bool* found)
{
    const char* name = path;
    if (const char* lastDot = std::strrchr(path, '.')) {
        // "a.b.x" goes to "a.b" and reads x; a path without a dot reads from the cursor where it
        // stands.
        if (!GoTo(std::string(path, lastDot).c_str(), true)) {
            Reset();
            if (found) {
                *found = false;
            }
            return "0";
        }
        name = lastDot + 1;
    }
    const char* text = m_cursor ? m_cursor->Attribute(name) : nullptr;
    if (found) {
        *found = text != nullptr;
    }
    return text ? text : "";
}

int CXmlNavigator::GetInt(const char* path, bool* found)
{
    return XmlTextToInt(GetAttributeText(path, found));
}

float CXmlNavigator::GetFloat(const char* path, bool* found)
{
    return XmlTextToFloat(GetAttributeText(path, found));
}

bool CXmlNavigator::GetBool(const char* path, bool* found)
{
    return XmlTextToBool(GetAttributeText(path, found));
}

std::string CXmlNavigator::GetString(const char* path, bool* found)
{
    return GetAttributeText(path, found);
}

void CXmlNavigator::AppendToPath(const std::string& name)
{
    // No leading dot, or GoTo's comparison with a path such as "a.b" would fail.
    if (!m_currentPath.empty()) {
        m_currentPath += '.';
    }
    m_currentPath += name;
}
