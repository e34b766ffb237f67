// The shipped effects.xml against the game and the installation: every
// effect the code and skills.xml name exists, the effects that must stay on
// screen loop (markers without sounds, since they are made while a game
// loads), every definition is playable, and every sheet and sound it names is
// installed, the sheets in their frame grids.
#include "tests/content/InstalledFiles.h"

#include "engine/xml/CXmlDocument.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

struct STexture {
    std::string file;
    int cols = 0;
    int rows = 0;
    float fps = 0.0f;
};

struct SAnimation {
    int loopCount = 0;
    std::vector<STexture> textures;
};

struct SEffect {
    int sequences = 0;
    int emptySequences = 0;           // without a step
    int emptySteps = 0;               // without an animation
    std::set<std::string> animations; // named by its steps
    std::vector<std::string> sounds;  // every possible_sound
};

class EffectContent : public ::testing::Test {
protected:
    void SetUp() override
    {
        CXmlDocument document;
        ASSERT_TRUE(Support::ParseContent("data/prototypes/effects.xml", document));
        ReadAnimations(document);
        document.ResetToRoot();
        ReadEffects(document);
    }

    void ReadAnimations(CXmlDocument& document)
    {
        ASSERT_TRUE(document.EnterChild("animations.animation"));
        do {
            SAnimation& animation = m_animations[document.GetString("name")];
            animation.loopCount = document.GetInt("loop_count");
            document.PushPosition();
            if (document.EnterChild("texture")) {
                do {
                    animation.textures.push_back({document.GetString("file"), document.GetInt("cols"),
                                                  document.GetInt("rows"), document.GetFloat("fps")});
                } while (document.NextSibling("texture"));
            }
            document.PopPosition();
        } while (document.NextSibling("animation"));
    }

    void ReadEffects(CXmlDocument& document)
    {
        ASSERT_TRUE(document.EnterChild("effects.effect"));
        do {
            SEffect& effect = m_effects[document.GetString("name")];
            document.PushPosition();
            if (document.EnterChild("sequence")) {
                do {
                    ++effect.sequences;
                    ReadSteps(document, effect);
                } while (document.NextSibling("sequence"));
            }
            document.PopPosition();
        } while (document.NextSibling("effect"));
    }

    static void ReadSteps(CXmlDocument& document, SEffect& effect)
    {
        document.PushPosition();
        if (!document.EnterChild("step")) {
            ++effect.emptySequences;
        } else {
            do {
                document.PushPosition();
                if (!document.EnterChild("animation")) {
                    ++effect.emptySteps;
                } else {
                    do {
                        effect.animations.insert(document.GetString("name"));
                    } while (document.NextSibling("animation"));
                }
                document.PopPosition();
                document.PushPosition();
                if (document.EnterChild("sounds.sound.possible_sound")) {
                    do {
                        effect.sounds.push_back(document.GetString("file"));
                    } while (document.NextSibling("possible_sound"));
                }
                document.PopPosition();
            } while (document.NextSibling("step"));
        }
        document.PopPosition();
    }

    const SEffect* Find(const std::string& name) const
    {
        const auto effect = m_effects.find(name);
        return effect == m_effects.end() ? nullptr : &effect->second;
    }

    std::map<std::string, SAnimation> m_animations;
    std::map<std::string, SEffect> m_effects;
};

// The names the game spells out, and the effects skills.xml starts.
TEST_F(EffectContent, EveryNamedEffectIsDefined)
{
    std::set<std::string> names = {"SelectUnit",   "ShowAttackbleUnit", "ShowPossibleSpecialSkillUnit",
                                   "quest_target", "explosionBig01",    "Wait"};
    CXmlDocument skills;
    ASSERT_TRUE(Support::ParseContent("data/prototypes/skills.xml", skills));
    ASSERT_TRUE(skills.EnterChild("skill"));
    do {
        bool named = false;
        const std::string start = skills.GetString("effects.start", &named);
        if (named) {
            names.insert(start);
        }
    } while (skills.NextSibling("skill"));
    EXPECT_TRUE(names.count("bridge_work"));
    for (const std::string& name : names) {
        EXPECT_NE(Find(name), nullptr) << "effects.xml lacks \"" << name << "\"";
    }
}

struct SLoopRule {
    const char* effect;
    bool silent;
};

// Markers sit on the map until hidden; damage states and the bridge works
// run while their cause lasts.
TEST_F(EffectContent, LastingEffectsLoop)
{
    const SLoopRule rules[] = {{"SelectUnit", true},
                               {"ShowAttackbleUnit", true},
                               {"ShowPossibleSpecialSkillUnit", true},
                               {"quest_target", true},
                               {"Wait", true},
                               {"fire01", false},
                               {"smoke01", false},
                               {"bridge_work", false}};
    for (const SLoopRule& rule : rules) {
        const SEffect* effect = Find(rule.effect);
        ASSERT_NE(effect, nullptr) << rule.effect;
        ASSERT_FALSE(effect->animations.empty()) << rule.effect;
        for (const std::string& name : effect->animations) {
            const auto animation = m_animations.find(name);
            ASSERT_NE(animation, m_animations.end()) << rule.effect << ": " << name;
            EXPECT_EQ(animation->second.loopCount, -1) << rule.effect << ": " << name << " ends";
        }
        if (rule.silent) {
            EXPECT_TRUE(effect->sounds.empty()) << rule.effect << " plays a sound";
        }
    }
}

// Every definition meets what playing it needs, so none is dropped on load.
TEST_F(EffectContent, EveryDefinitionIsPlayable)
{
    for (const auto& [name, effect] : m_effects) {
        EXPECT_GE(effect.sequences, 1) << name;
        EXPECT_EQ(effect.emptySequences, 0) << name << ": a sequence without a step";
        EXPECT_EQ(effect.emptySteps, 0) << name << ": a step without an animation";
        for (const std::string& animation : effect.animations) {
            EXPECT_EQ(m_animations.count(animation), 1u) << name << " names the unknown animation " << animation;
        }
    }
    for (const auto& [name, animation] : m_animations) {
        EXPECT_FALSE(animation.textures.empty()) << name;
        for (const STexture& texture : animation.textures) {
            EXPECT_GT(texture.fps, 0.0f) << name;
            EXPECT_GE(texture.cols, 1) << name;
            EXPECT_GE(texture.rows, 1) << name;
        }
    }
}

TEST_F(EffectContent, SheetsAreInstalledInTheirFrameGrids)
{
    for (const auto& [name, animation] : m_animations) {
        for (const STexture& texture : animation.textures) {
            const Rendering::SDecodedImage sheet = Support::ReadInstalledPicture(texture.file);
            ASSERT_GT(sheet.width, 0) << texture.file << " of " << name << " is not installed";
            EXPECT_EQ(sheet.width % texture.cols, 0) << texture.file;
            EXPECT_EQ(sheet.height % texture.rows, 0) << texture.file;
        }
    }
}

TEST_F(EffectContent, SoundsAreInstalled)
{
    for (const auto& [name, effect] : m_effects) {
        for (const std::string& sound : effect.sounds) {
            const std::vector<std::uint8_t> bytes = Support::ReadInstalled(sound);
            EXPECT_TRUE(bytes.size() > 44 && std::string(bytes.begin(), bytes.begin() + 4) == "RIFF")
                << sound << " of " << name << " is no installed WAV";
        }
    }
}

} // namespace
