// Feeds arbitrary text as "data/prototypes/effects.xml" to the effect
// tables: broken definitions must be skipped with a message, never kept
// (a kept one would divide by its fps or index past its lists).
#include "engine/xml/CXmlDocument.h"
#include "game/view/effects/CEffectTable.h"
#include "game/view/effects/SEffectDefinitions.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

void CheckEffect(const Korvath::Game::CEffectDef* effect)
{
    if (effect == nullptr) {
        return;
    }
    if (effect->sequences.empty()) {
        std::abort();
    }
    for (const auto& sequence : effect->sequences) {
        for (const auto& step : sequence) {
            for (const auto& slot : step.sounds) {
                if (slot.empty()) {
                    std::abort();
                }
            }
            if (step.animations.empty()) {
                std::abort();
            }
        }
        if (sequence.empty()) {
            std::abort();
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    CXmlDocument xml;
    if (!xml.ParseBuffer(text.c_str())) {
        return 0;
    }
    Korvath::Game::CEffectTable table;
    std::vector<std::string> messages;
    table.Read(xml, "effects.xml", messages);
    // The names of the shipped file, which the seeds hold.
    for (const char* name : {"SelectUnit", "quest_target", "explosionBig01", "muzzle_gun01", "smoke01"}) {
        CheckEffect(table.FindEffect(name));
        if (const auto* variants = table.FindAnimation(name)) {
            for (const auto& variant : *variants) {
                if (!(variant.fps > 0.0f) || variant.cols < 1 || variant.rows < 1) {
                    std::abort();
                }
            }
        }
    }
    return 0;
}
