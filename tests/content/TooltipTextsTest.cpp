// The tooltips' texts: every key the line builders form has a German text,
// and the two descriptions of a skill (the unit panels' and the skill's
// own) never disagree.
#include "app/CTooltipLines.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>

namespace {

// Reads the German text file into a map from key to text, which both tests look their keys up in.
// One takes the keys from the tooltip code, the other pairs the two skill prefixes. A file that
// cannot be opened gives an empty map, so each test also asserts that it found something.
std::map<std::string, std::string> Texts()
{
    std::map<std::string, std::string> texts;
    std::ifstream file(std::string(KV_SOURCE_DIR) + "/content/lang/de/loka.txt", std::ios::binary);
    for (std::string line; std::getline(file, line);) {
        // The file is read as binary, so a carriage return would stay and make an empty text look
        // filled.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (const size_t colon = line.find(':'); colon != std::string::npos) {
            // emplace keeps the first text when a key occurs twice.
            texts.emplace(line.substr(0, colon), line.substr(colon + 1));
        }
    }
    return texts;
}

TEST(TooltipTexts, EveryFormedKeyHasAText)
{
    const std::map<std::string, std::string> texts = Texts();
    ASSERT_FALSE(texts.empty());
    for (const std::string& key : Korvath::Game::Gui::TooltipTextKeys()) {
        const auto text = texts.find(key);
        ASSERT_NE(texts.end(), text) << "lang/de/loka.txt has no text for " << key;
        EXPECT_FALSE(text->second.empty()) << key;
    }
}

TEST(TooltipTexts, BothSkillDescriptionsAreTheSame)
{
    const std::string panel = "ID_SKILL_NAME_DESCRIPTION_";
    const std::string own = "ID_SKILL_DESCRIPTION_";
    const std::map<std::string, std::string> texts = Texts();
    int skills = 0;
    for (const auto& [key, text] : texts) {
        if (key.rfind(own, 0) != 0) {
            continue;
        }
        ++skills;
        const std::string name = key.substr(own.size());
        const auto twin = texts.find(panel + name);
        ASSERT_NE(texts.end(), twin) << "no " << panel << name;
        EXPECT_EQ(text, twin->second) << name;
    }
    // The other direction: finds panel texts that have no counterpart, which the first loop cannot
    // see.
    for (const auto& [key, text] : texts) {
        if (key.rfind(panel, 0) == 0) {
            EXPECT_EQ(1u, texts.count(own + key.substr(panel.size()))) << "no " << own << key.substr(panel.size());
        }
    }
    EXPECT_GT(skills, 0);
}

} // namespace
