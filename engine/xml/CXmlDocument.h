// The reader of every XML data file: a cursor in the element tree, attributes
// read by short dotted paths ("credits.tile" is attribute tile of the cursor's
// first child named credits), and a fixed answer for anything missing: the
// text "0" (0, false, "0") with found set to false.
#pragma once

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

class TiXmlDocument;
class TiXmlElement;

class CXmlDocument {
public:
    CXmlDocument();
    ~CXmlDocument();
    CXmlDocument(const CXmlDocument&) = delete;
    CXmlDocument& operator=(const CXmlDocument&) = delete;

    // Parses the rest of the stream. False for a stream in a failed state, a
    // read error, an XML error or a document without an element; the document
    // read before then stays as it was. On success the cursor is on the root
    // element and the position stack is empty.
    [[nodiscard]] bool ParseStream(std::istream& stream);
    [[nodiscard]] bool ParseBuffer(const char* text);

    void ResetToRoot();
    // Moves to the cursor's parent element and returns it. At the root (or
    // before a parse) the cursor stays and the result is null. The element is
    // an opaque handle, owned by this document.
    const TiXmlElement* GoToParent();
    // Moves to the next sibling element with that name; false (cursor kept)
    // when there is none.
    bool NextSibling(const char* name);
    // Descends through the first child of each dot-separated name ("a.b", a
    // trailing "." is allowed). When a name is missing the result is false and
    // the cursor stays on the last element found.
    bool EnterChild(const char* dottedPath);
    // The first child element of any name; false (cursor kept) when none.
    bool EnterFirstChild();
    // The next sibling element of any name; false (cursor kept) when none.
    bool NextSiblingAny();

    void PushPosition();
    // Returns to the last pushed position. Popping more than was pushed is a
    // programming error.
    void PopPosition();

    // The attribute's text, or "0" when the element or attribute is missing.
    // Never moves the cursor. The text lives as long as the document.
    const char* GetAttributeText(const char* path, bool* found = nullptr) const;
    int GetInt(const char* path, bool* found = nullptr) const;
    float GetFloat(const char* path, bool* found = nullptr) const;
    bool GetBool(const char* path, bool* found = nullptr) const;
    std::string GetString(const char* path, bool* found = nullptr) const;

    // The attribute's value when it is present, else fallback.
    int GetIntOrDefault(const char* path, int fallback) const;
    float GetFloatOrDefault(const char* path, float fallback) const;
    bool GetBoolOrDefault(const char* path, bool fallback) const;
    std::string GetStringOrDefault(const char* path, const char* fallback) const;

    // The cursor element's text without surrounding blanks; "" with found
    // false when it has none (or a comment comes before it).
    std::string GetElementText(bool* found = nullptr) const;

private:
    bool MoveTo(const TiXmlElement* element);

    std::unique_ptr<TiXmlDocument> m_document;
    const TiXmlElement* m_root = nullptr; // null until a parse succeeds
    const TiXmlElement* m_cursor = nullptr;
    std::vector<const TiXmlElement*> m_positions;
};
