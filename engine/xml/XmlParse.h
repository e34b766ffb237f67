// Parsing shared by both XML readers.
#pragma once

#include <tinyxml.h>

#include <memory>

// A new document holding the parsed text, or null when the text is null, has
// an XML error or holds no element (a comment- or declaration-only text
// parses cleanly but would leave the readers without a root).
std::unique_ptr<TiXmlDocument> ParseXmlText(const char* text);
