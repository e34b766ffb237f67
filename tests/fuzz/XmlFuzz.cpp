// Feeds arbitrary text to both XML readers: a parse must refuse or accept
// it without reading past its end, and every walk and read of an accepted
// document must stay inside it.
#include "engine/xml/CXmlDocument.h"
#include "engine/xml/CXmlNavigator.h"

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

namespace {

// Every element below the cursor, depth first, with a read of each kind.
void Walk(CXmlDocument& document, int depth)
{
    static_cast<void>(document.GetInt("name"));
    static_cast<void>(document.GetFloat("value"));
    static_cast<void>(document.GetString("a.b"));
    static_cast<void>(document.GetElementText());
    if (depth == 0 || !document.EnterFirstChild()) {
        return;
    }
    do {
        document.PushPosition();
        Walk(document, depth - 1);
        document.PopPosition();
    } while (document.NextSiblingAny());
    document.GoToParent();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    CXmlDocument document;
    if (document.ParseBuffer(text.c_str())) {
        Walk(document, 16);
    }
    std::istringstream stream(text);
    static_cast<void>(document.ParseStream(stream));

    CXmlNavigator navigator;
    if (navigator.Parse(text.c_str())) {
        static_cast<void>(navigator.GetString("unit.name"));
        if (navigator.GoTo("unit", true)) {
            while (navigator.NextSibling("unit")) {
                static_cast<void>(navigator.GetFloat("damage.value"));
            }
        }
        navigator.Reset();
        static_cast<void>(navigator.GetBool("x.y.z"));
    }
    return 0;
}
