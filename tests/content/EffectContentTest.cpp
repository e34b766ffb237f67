// The shipped effects.xml through the game's own reader: every definition
// loads, every effect the code and skills.xml name exists, the effects that
// must stay on screen loop (markers without sounds, since they are made while
// a game loads), and every sheet and sound they name is installed, the sheets
// in their frame grids.
#include "tests/content/InstalledFiles.h"

#include "engine/xml/CXmlDocument.h"
#include "game/view/effects/CEffectTable.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

using Korvath::Game::CAnimationDef;
using Korvath::Game::CEffectDef;
using Korvath::Game::CEffectTable;
using Korvath::Game::SEffectSequence;
using Korvath::Game::SEffectStep;

// The names of the repeated elements under path.
std::set<std::string> NamesOf(CXmlDocument& document, const char* path, const char* element)
{
    std::set<std::string> names;
    // The document keeps its position between calls, so each search has to begin at the root
    // again. A path that doesn't exist gives an empty set.
    document.ResetToRoot();
    if (document.EnterChild(path)) {
        // EnterChild already stands on the first element, so its name is read before moving on.
        // Names that occur twice appear once in the set.
        do {
            names.insert(document.GetString("name"));
        } while (document.NextSibling(element));
    }
    return names;
}

// The file is read in two ways: through the game's table, and as plain lists of the names written
// in it. Comparing the two finds a definition that the table left out, which the table alone could
// not show.
class EffectContent : public ::testing::Test {
protected:
    void SetUp() override
    {
        CXmlDocument document;
        // A failed assertion here keeps the test body from running, so no test works on an empty
        // table because the file could not be parsed.
        ASSERT_TRUE(Support::ParseContent("data/prototypes/effects.xml", document));
        m_table.Read(document, "data/prototypes/effects.xml", m_messages);
        m_effects = NamesOf(document, "effects.effect", "effect");
        m_animations = NamesOf(document, "animations.animation", "animation");
    }

    // Every step of every sequence.
    static std::vector<const SEffectStep*> Steps(const CEffectDef& effect)
    {
        std::vector<const SEffectStep*> steps;
        for (const SEffectSequence& sequence : effect.sequences) {
            for (const SEffectStep& step : sequence) {
                // The pointers lead into the effect that was passed in, so they hold only as long
                // as its sequences are not changed.
                steps.push_back(&step);
            }
        }
        return steps;
    }

    CEffectTable m_table;
    std::vector<std::string> m_messages;
    std::set<std::string> m_effects;
    std::set<std::string> m_animations;
};

TEST_F(EffectContent, EveryDefinitionLoads)
{
    // Each message from the reader counts as a failure of its own, and the loop goes on, so one
    // run lists them all.
    for (const std::string& message : m_messages) {
        ADD_FAILURE() << message;
    }
    for (const std::string& name : m_effects) {
        const CEffectDef* effect = m_table.FindEffect(name);
        ASSERT_NE(effect, nullptr) << name;
        for (const SEffectStep* step : Steps(*effect)) {
            // An animation is named by text only, so an effect can load and still point to one
            // that doesn't exist. Each name is looked up to catch that.
            for (const auto& animation : step->animations) {
                EXPECT_NE(m_table.FindAnimation(animation.name), nullptr)
                    << name << " names the unknown animation " << animation.name;
            }
        }
    }
}

// The names the game spells out, and the effects skills.xml starts.
TEST_F(EffectContent, EveryNamedEffectIsDefined)
{
    // Effects are looked up by their exact text, so the spelling here must stay the same as in
    // effects.xml and in the code that starts them.
    std::set<std::string> names = {"SelectUnit",   "ShowAttackbleUnit", "ShowPossibleSpecialSkillUnit",
                                   "quest_target", "explosionBig01",    "Wait"};
    CXmlDocument skills;
    ASSERT_TRUE(Support::ParseContent("data/prototypes/skills.xml", skills));
    ASSERT_TRUE(skills.EnterChild("skill"));
    do {
        // The flag tells whether the skill has such an entry at all. Skills without one start no
        // effect and are passed over.
        bool named = false;
        const std::string start = skills.GetString("effects.start", &named);
        if (named) {
            names.insert(start);
        }
    } while (skills.NextSibling("skill"));
    // This name is not in the list above, so it can only have come from skills.xml. It proves that
    // the loop really collected something.
    EXPECT_TRUE(names.count("bridge_work"));
    for (const std::string& name : names) {
        EXPECT_NE(m_table.FindEffect(name), nullptr) << "effects.xml lacks \"" << name << "\"";
    }
}

// With silent set, no step of the effect may have sounds. Without it sounds are allowed but not
// demanded.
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
        const CEffectDef* effect = m_table.FindEffect(rule.effect);
        ASSERT_NE(effect, nullptr) << rule.effect;
        // Both limits have to be -1, the turns of the effect here and the loops of its animations
        // below; either one could end it early.
        EXPECT_EQ(effect->maxTurnsActive, -1) << rule.effect;
        for (const SEffectStep* step : Steps(*effect)) {
            for (const auto& animation : step->animations) {
                const std::vector<CAnimationDef>* variants = m_table.FindAnimation(animation.name);
                ASSERT_NE(variants, nullptr) << rule.effect << ": " << animation.name;
                // One animation name can stand for several variants, and each must loop, or the
                // effect would end whenever that variant is used.
                for (const CAnimationDef& variant : *variants) {
                    EXPECT_EQ(variant.loopCount, -1) << rule.effect << ": " << animation.name << " ends";
                }
            }
            // The list of slots itself must be empty, so even a slot without a sound name breaks
            // the rule for a silent effect.
            EXPECT_TRUE(!rule.silent || step->sounds.empty()) << rule.effect << " plays a sound";
        }
    }
}

TEST_F(EffectContent, SheetsAreInstalledInTheirFrameGrids)
{
    // With no animations the loop would check nothing and the test would pass, so an empty set
    // must fail.
    ASSERT_FALSE(m_animations.empty());
    for (const std::string& name : m_animations) {
        const std::vector<CAnimationDef>* variants = m_table.FindAnimation(name);
        ASSERT_NE(variants, nullptr) << name;
        for (const CAnimationDef& variant : *variants) {
            const Rendering::SDecodedImage sheet = Support::ReadInstalledPicture(variant.file);
            // The width shows whether a picture was read. It is checked before the grid because 0
            // divides by any number of columns without a remainder.
            ASSERT_GT(sheet.width, 0) << variant.file << " of " << name << " is not installed";
            // Frames must come out in whole pixels: a sheet 512 wide with 8 columns has frames of
            // 64, while one 500 wide leaves 4 over.
            EXPECT_EQ(sheet.width % variant.cols, 0) << variant.file;
            EXPECT_EQ(sheet.height % variant.rows, 0) << variant.file;
        }
    }
}

TEST_F(EffectContent, SoundsAreInstalled)
{
    for (const std::string& name : m_effects) {
        const CEffectDef* effect = m_table.FindEffect(name);
        ASSERT_NE(effect, nullptr) << name;
        for (const SEffectStep* step : Steps(*effect)) {
            // A step has slots and each slot a list of sound names. Each name is checked, not just
            // the first of a slot.
            for (const std::vector<std::string>& slot : step->sounds) {
                for (const std::string& sound : slot) {
                    const std::vector<std::uint8_t> bytes = Support::ReadInstalled(sound);
                    // The size is tested first, since taking four bytes from a shorter or missing
                    // file would read past its end.
                    EXPECT_TRUE(bytes.size() > 44 && std::string(bytes.begin(), bytes.begin() + 4) == "RIFF")
                        << sound << " of " << name << " is no installed WAV";
                }
            }
        }
    }
}

} // namespace
