/*
 * Keeps a parsed XML tree with a cursor into it and reads attributes relative to that cursor. A
 * successful parse sets root and cursor, the navigation methods move the cursor, and the readers
 * leave it alone. The typed getters go through GetAttributeText, and the OrDefault versions call
 * them to learn whether the attribute was there. Root, cursor and saved positions point into the
 * current document and are valid as long as it is kept.
 */
#include "engine/xml/CXmlDocument.h"

#include "engine/xml/XmlParse.h"
#include "engine/xml/XmlValue.h"

#include <cassert>
#include <cstring>
#include <istream>
#include <string_view>

namespace {

constexpr const char* Missing = "0";

// Walks from element through the first child of each dot-separated name. A
// trailing "." ends the walk. On a missing name the result is false and
// element is the last one found.
bool Descend(const TiXmlElement*& element, std::string_view path)
{
    if (element == nullptr) {
        return false;
    }
    std::size_t start = 0;
    for (;;) {
        const std::size_t dot = path.find('.', start);
        const std::string name(path.substr(start, dot == std::string_view::npos ? dot : dot - start));
        const TiXmlElement* child = element->FirstChildElement(name);
        if (child == nullptr) {
            return false;
        }
        element = child;
        // The path "a.b." visits a and b, then stops because nothing follows the last dot.
        if (dot == std::string_view::npos || dot + 1 == path.size()) {
            return true;
        }
        start = dot + 1;
    }
}

std::string_view Trimmed(std::string_view text)
{
    // The result is a view into text, which must outlive it; blank text gives an empty view.
    constexpr std::string_view blanks = " \t\r\n";
    const std::size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

template <typename Value, typename Read>
Value ValueOr(const Read& read, Value fallback)
{
    bool found = false;
    Value value = read(&found);
    // The flag decides, not the value: an attribute that says 0 gives 0 and not the fallback.
    return found ? value : fallback;
}

} // namespace

CXmlDocument::CXmlDocument() = default;
CXmlDocument::~CXmlDocument() = default;

bool CXmlDocument::ParseStream(std::istream& stream)
{
    if (stream.rdstate() != std::ios::goodbit) {
        return false;
    }
    // Read to the end instead of trusting the stream's size: a folder opened
    // as a stream reports an absurd one and fails only on reading.
    std::string text;
    char chunk[4096];
    // A short last chunk sets the fail flag, so the count decides: 5000 bytes arrive as 4096, 904
    // and then 0. For the same reason the check after the loop asks for bad() and not fail().
    while (stream.read(chunk, sizeof chunk), stream.gcount() > 0) {
        text.append(chunk, static_cast<std::size_t>(stream.gcount()));
    }
    if (stream.bad()) {
        return false;
    }
    return ParseBuffer(text.c_str());
}

bool CXmlDocument::ParseBuffer(const char* text)
{
    std::unique_ptr<TiXmlDocument> document = ParseXmlText(text);
    if (!document) {
        return false;
    }
    // Replacing the document destroys the old tree, so root, cursor and saved positions are all
    // reset here. Handles from GoToParent and texts from GetAttributeText end with it.
    m_document = std::move(document);
    m_root = m_cursor = m_document->FirstChildElement();
    m_positions.clear();
    return true;
}

void CXmlDocument::ResetToRoot()
{
    m_cursor = m_root;
}

const TiXmlElement* CXmlDocument::GoToParent()
{
    const TiXmlNode* parent = m_cursor ? m_cursor->Parent() : nullptr;
    // The root's parent is the document node, which is no element, so the climb ends there.
    const TiXmlElement* element = parent ? parent->ToElement() : nullptr;
    MoveTo(element);
    return element;
}

bool CXmlDocument::NextSibling(const char* name)
{
    return MoveTo(m_cursor ? m_cursor->NextSiblingElement(name) : nullptr);
}

bool CXmlDocument::EnterChild(const char* dottedPath)
{
    // m_cursor is passed by reference and moves step by step, so a failed descent can leave it
    // partway; PushPosition before and PopPosition after bring it back.
    return Descend(m_cursor, dottedPath);
}

bool CXmlDocument::EnterFirstChild()
{
    return MoveTo(m_cursor ? m_cursor->FirstChildElement() : nullptr);
}

bool CXmlDocument::NextSiblingAny()
{
    return MoveTo(m_cursor ? m_cursor->NextSiblingElement() : nullptr);
}

void CXmlDocument::PushPosition()
{
    m_positions.push_back(m_cursor);
}

void CXmlDocument::PopPosition()
{
    assert(!m_positions.empty() && "PopPosition without PushPosition");
    // With assertions compiled out, an extra pop leaves the cursor alone.
    if (m_positions.empty()) {
        return;
    }
    m_cursor = m_positions.back();
    m_positions.pop_back();
}

const char* CXmlDocument::GetAttributeText(const char* path, bool* found) const
{
    if (found) {
        *found = false;
    }
    const TiXmlElement* element = m_cursor;
    const char* name = path;
    // The last dot separates the elements from the attribute: "a.b.c" reads attribute c of a's
    // child b. The walk moves the local pointer and not the cursor.
    if (const char* lastDot = std::strrchr(path, '.')) {
        if (!Descend(element, std::string_view(path, static_cast<std::size_t>(lastDot - path)))) {
            return Missing;
        }
        name = lastDot + 1;
    }
    const char* text = (element && *name != '\0') ? element->Attribute(name) : nullptr;
    if (text == nullptr) {
        return Missing;
    }
    if (found) {
        *found = true;
    }
    return text;
}

int CXmlDocument::GetInt(const char* path, bool* found) const
{
    // The flag tells that the attribute is present, not that its text is a number.
    return XmlTextToInt(GetAttributeText(path, found));
}

float CXmlDocument::GetFloat(const char* path, bool* found) const
{
    return XmlTextToFloat(GetAttributeText(path, found));
}

bool CXmlDocument::GetBool(const char* path, bool* found) const
{
    return XmlTextToBool(GetAttributeText(path, found));
}

std::string CXmlDocument::GetString(const char* path, bool* found) const
{
    return GetAttributeText(path, found);
}

int CXmlDocument::GetIntOrDefault(const char* path, int fallback) const
{
    return ValueOr([&](bool* found) { return GetInt(path, found); }, fallback);
}

float CXmlDocument::GetFloatOrDefault(const char* path, float fallback) const
{
    return ValueOr([&](bool* found) { return GetFloat(path, found); }, fallback);
}

bool CXmlDocument::GetBoolOrDefault(const char* path, bool fallback) const
{
    return ValueOr([&](bool* found) { return GetBool(path, found); }, fallback);
}

std::string CXmlDocument::GetStringOrDefault(const char* path, const char* fallback) const
{
    // The fallback becomes a std::string even when the attribute exists, so it must not be null.
    return ValueOr([&](bool* found) { return GetString(path, found); }, std::string(fallback));
}

std::string CXmlDocument::GetElementText(bool* found) const
{
    const char* text = m_cursor ? m_cursor->GetText() : nullptr;
    const std::string trimmed(Trimmed(text ? text : ""));
    if (found) {
        *found = !trimmed.empty();
    }
    return trimmed;
}

bool CXmlDocument::MoveTo(const TiXmlElement* element)
{
    if (element == nullptr) {
        return false;
    }
    m_cursor = element;
    return true;
}
