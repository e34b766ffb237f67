#include "engine/xml/XmlParse.h"

std::unique_ptr<TiXmlDocument> ParseXmlText(const char* text)
{
    if (text == nullptr) {
        return nullptr;
    }
    auto document = std::make_unique<TiXmlDocument>();
    document->Parse(text, nullptr, TIXML_ENCODING_UNKNOWN);
    if (document->Error() || document->FirstChildElement() == nullptr) {
        return nullptr;
    }
    return document;
}
