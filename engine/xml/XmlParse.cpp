#include "engine/xml/XmlParse.h"

#include <cstring>
#include <string>

namespace {

// TinyXML steps over a whole UTF-8 sequence once it sees its lead byte, so a
// text cut after a lead byte would take it past a single terminating zero.
// The longest sequence is four bytes; the padding covers it twice over.
constexpr std::size_t ZeroPadding = 8;

} // namespace

std::unique_ptr<TiXmlDocument> ParseXmlText(const char* text)
{
    if (text == nullptr) {
        return nullptr;
    }
    std::string padded(text, std::strlen(text));
    padded.append(ZeroPadding, '\0');
    auto document = std::make_unique<TiXmlDocument>();
    document->Parse(padded.c_str(), nullptr, TIXML_ENCODING_UNKNOWN);
    if (document->Error() || document->FirstChildElement() == nullptr) {
        return nullptr;
    }
    return document;
}
