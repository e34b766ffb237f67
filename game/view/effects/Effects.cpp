/*
 * Keeps one effect table for the whole process and makes playable instances from it. LoadEffects
 * fills the table from an XML document, and the two factories look names up in it, so a name can
 * be created only after its definition is loaded.
 */
#include "game/view/effects/Effects.h"

#include "engine/os/Random.h"
#include "engine/xml/CXmlDocument.h"
#include "game/prototypes/CLoadErrors.h"
#include "game/prototypes/CPrototypeFile.h"
#include "game/view/effects/CAnimation.h"
#include "game/view/effects/CEffect.h"
#include "game/view/effects/CEffectTable.h"

#include <cstdio>

namespace Korvath::Game {

namespace {

CEffectTable g_table;

} // namespace

bool LoadEffects(const std::string& path)
{
    CXmlDocument document;
    Prototypes::CLoadErrors errors;
    if (!Prototypes::CPrototypeFile::ReadDocument(path, document, errors)) {
        std::fprintf(stderr, "%s: cannot be read; no effects\n", path.c_str());
        return false;
    }
    std::vector<std::string> messages;
    // Problems with single definitions end up in messages and do not change the result: true means
    // the document was read, even if nothing in it was usable.
    g_table.Read(document, path, messages);
    for (const std::string& message : messages) {
        std::fprintf(stderr, "%s\n", message.c_str());
    }
    return true;
}

void ClearEffects()
{
    g_table.Clear();
}

const CEffectTable& GetEffectTable()
{
    return g_table;
}

std::unique_ptr<CEffect> CreateEffect(const std::string& name, Rendering::CRenderer* renderer)
{
    if (name.empty() || name == "empty") {
        return nullptr;
    }
    const CEffectDef* definition = g_table.FindEffect(name);
    return definition != nullptr ? std::make_unique<CEffect>(*definition, renderer) : nullptr;
}

std::unique_ptr<CAnimation> CreateAnimation(const std::string& name, Rendering::CRenderer* renderer)
{
    const std::vector<CAnimationDef>* variants = g_table.FindAnimation(name);
    if (variants == nullptr) {
        return nullptr;
    }
    // The modulus needs at least one variant, so FindAnimation must report a name without variants
    // as null. With 3 variants, a rand() of 7 picks index 1.
    const std::size_t pick = static_cast<std::size_t>(Os::Rand()) % variants->size();
    return std::make_unique<CAnimation>((*variants)[pick], renderer);
}

} // namespace Korvath::Game
