// The two process-wide tables of effects.xml: animation variants by name
// and effect definitions by name.
#pragma once

#include "game/view/effects/SEffectDefinitions.h"

#include <string>
#include <unordered_map>
#include <vector>

class CXmlDocument;

namespace Korvath::Game {

class CEffectTable {
public:
    // Adds the definitions of a parsed document (cursor anywhere). Each
    // definition that breaks the format's rules is skipped with one message
    // naming the file and the definition.
    void Read(CXmlDocument& document, const std::string& file, std::vector<std::string>& messages);
    void Clear();

    // Null for an unknown name.
    const CEffectDef* FindEffect(const std::string& name) const;
    // Null when the name has no variant.
    const std::vector<CAnimationDef>* FindAnimation(const std::string& name) const;

private:
    void ReadAnimations(CXmlDocument& document, const std::string& file, std::vector<std::string>& messages);
    void ReadEffects(CXmlDocument& document, const std::string& file, std::vector<std::string>& messages);

    std::unordered_map<std::string, std::vector<CAnimationDef>> m_animations;
    std::unordered_map<std::string, CEffectDef> m_effects;
};

} // namespace Korvath::Game
