// Feeds arbitrary text as "data/splash.xml" to the splash screens' reader:
// every element it walks must give a definition, whatever the attributes
// hold, and the walk must end.
#include "app/SSplashDefinition.h"
#include "engine/xml/CXmlDocument.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    CXmlDocument xml;
    if (!xml.ParseBuffer(text.c_str())) {
        return 0;
    }
    std::size_t count = 0;
    ForEachSplashElement(xml, [&](CXmlDocument& element) {
        const SSplashDefinition definition = SSplashDefinition::Read(element);
        count += definition.image.size() > 0 ? 1 : 0;
    });
    return count > size ? 1 : 0;
}
