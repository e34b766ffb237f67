// Reads one prototype from the text of its element, as the database would.
#pragma once

#include "engine/xml/CXmlDocument.h"
#include "game/prototypes/CLoadErrors.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace Support {

template <class T>
std::unique_ptr<T> ReadElement(const std::string& element, Korvath::Prototypes::CLoadErrors& errors)
{
    CXmlDocument xml;
    EXPECT_TRUE(xml.ParseBuffer(element.c_str())) << element;
    auto prototype = std::make_unique<T>();
    prototype->LoadFromXml(xml, errors);
    return prototype;
}

} // namespace Support
