// Feeds arbitrary text as "data/feedback.xml" to the voice table: any
// parties, units and feedbacks, any probabilities, and the picks made from
// what the folders it names hold.
#include "engine/os/Random.h"
#include "engine/xml/CXmlDocument.h"
#include "game/view/voice/CVoiceFeedback.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    CXmlDocument xml;
    if (!xml.ParseBuffer(text.c_str())) {
        return 0;
    }
    Os::SRand(1);
    Korvath::Game::CVoiceFeedback voices;
    voices.Read(xml);
    std::size_t picked = 0;
    for (int party : {0, 1, -1}) {
        for (const char* kind : {"select", "move", "attack"}) {
            picked += voices.GetSample(party, "tank", kind).size();
        }
    }
    return picked > size * 4096 ? 1 : 0;
}
