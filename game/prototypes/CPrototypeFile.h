// Opens a prototype file through the file-system manager and hands back its
// parsed document or its text; the stream is closed again at once.
#pragma once

#include <memory>
#include <string>

class CXmlDocument;

namespace Korvath::Prototypes {

class CLoadErrors;

class CPrototypeFile {
public:
    // Makes the file the one later errors are charged to. False, with an
    // error, when it cannot be opened or is not well-formed XML.
    [[nodiscard]] static bool ReadDocument(const std::string& path, CXmlDocument& document, CLoadErrors& errors);
    // The whole file with a 0 byte after it; null, with an error, when it
    // cannot be opened.
    static std::unique_ptr<char[]> ReadText(const std::string& path, CLoadErrors& errors);
};

} // namespace Korvath::Prototypes
