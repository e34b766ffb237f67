// The reader of the damage-mapping file: an anchor element it stands on, a
// cursor that attributes are read from, and the dotted path descended from
// the root. Reading "a.b.c" goes to a/b from the root and stays there, so a
// run of reads from the same element costs no walk. A missing element reads
// "0" but a missing attribute reads "" (0, yet true as a bool).
#pragma once

#include <memory>
#include <string>
#include <vector>

class TiXmlDocument;
class TiXmlElement;

class CXmlNavigator {
public:
    CXmlNavigator();
    ~CXmlNavigator();
    CXmlNavigator(const CXmlNavigator&) = delete;
    CXmlNavigator& operator=(const CXmlNavigator&) = delete;

    // False for an XML error or a text without an element; the document read
    // before then stays as it was. On success it stands on the root.
    [[nodiscard]] bool Parse(const char* text);

    // Back to the anchor when standing on a sibling reached by NextSibling or
    // in the middle of a relative GoTo, else back to the root.
    void Reset();
    // Walks the dot-separated names from the root (fromRoot) or from the
    // anchor, and anchors there. A path equal to the current one moves
    // nothing. On failure it stands on the root with both paths empty.
    bool GoTo(const char* dottedPath, bool fromRoot);
    // Moves the cursor (not the anchor) to its first child of that name; on
    // failure Reset() and false.
    bool EnterChild(const char* name);
    // Moves anchor and cursor to the next sibling of that name; false (nothing
    // moves) when there is none.
    bool NextSibling(const char* name);

    void PushPosition();
    // Returns to the last pushed position; popping more than was pushed is a
    // programming error.
    void PopPosition();

    // The attribute's text: "0" when the element is missing, "" when the
    // attribute is. May move the navigator (see GoTo). The text lives as long
    // as the document.
    const char* GetAttributeText(const char* path, bool* found = nullptr);
    int GetInt(const char* path, bool* found = nullptr);
    float GetFloat(const char* path, bool* found = nullptr);
    bool GetBool(const char* path, bool* found = nullptr);
    std::string GetString(const char* path, bool* found = nullptr);

private:
    struct SPosition {
        const TiXmlElement* element;
        std::string path;
    };

    void AppendToPath(const std::string& name);

    std::string m_currentPath; // names descended since the anchor was last set from the root
    std::string m_savedPath;   // non-empty while the anchor is not the first element of m_currentPath
    std::unique_ptr<TiXmlDocument> m_document;
    const TiXmlElement* m_root = nullptr; // null until a parse succeeds
    const TiXmlElement* m_anchor = nullptr;
    const TiXmlElement* m_cursor = nullptr;
    std::vector<SPosition> m_positions; // pairs: {anchor, current path}, {cursor, saved path}
};
