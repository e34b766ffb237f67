/*
 * Checks how effects and their animations are timed, chosen and ended, and how an effect table
 * reads broken definitions. The fixture loads one XML text of small effects, and tests create them
 * by name, start them with Play and then drive them through Update or OnTurnPassed. Animation
 * tests skip the XML and build a definition in code, so that frame rate, sheet size and loop count
 * can vary. A second, parameterised suite gives a fresh table one faulty document at a time and
 * compares the message.
 */
#include "engine/audio/CAudioNode.h"
#include "engine/os/Random.h"
#include "engine/rendering/CRenderer.h"
#include "engine/rendering/quads/CTexturedQuad.h"
#include "engine/xml/CXmlDocument.h"
#include "game/view/effects/CAnimation.h"
#include "game/view/effects/CEffect.h"
#include "game/view/effects/CEffectTable.h"
#include "game/view/effects/Effects.h"
#include "game/view/effects/SEffectDefinitions.h"
#include "tests/game/view/ViewTestSupport.h"
#include "tests/support/CFixedClock.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace Korvath::Game;

// At 25 fps and two columns, "strip" ends after two frames of 40 ms, while the loop count of -1
// keeps "endless" running. Tests that must not see an effect end by itself use "endless", so that
// only turns, a restart or a missing sequence can account for the result.
const char* const Effects = R"(<effects_definition>
  <animations>
    <animation name="strip" loop_count="0"><texture file="s.png" fps="25" cols="2" rows="1" pivotx="0.5" pivoty="0.5"/></animation>
    <animation name="endless" loop_count="-1"><texture file="e.png" fps="10" cols="2" rows="1" pivotx="0.5" pivoty="0.5"/></animation>
  </animations>
  <effects>
    <effect name="delayed"><sequence><step><animation name="strip" delay_in_ms="300"/></step></sequence></effect>
    <effect name="coin"><sequence><step probability="0.5"><animation name="endless"/>
      <sounds><sound><possible_sound file="data/sounds/effects/a.wav"/></sound></sounds></step></sequence></effect>
    <effect name="three">
      <sequence><step><animation name="endless"/></step></sequence>
      <sequence><step><animation name="endless"/></step></sequence>
      <sequence><step><animation name="endless"/></step></sequence></effect>
    <effect name="lasting" max_turns_active="2"><sequence><step><animation name="endless"/></step></sequence></effect>
    <effect name="forever"><sequence><step><animation name="endless"/></step></sequence></effect>
  </effects>
</effects_definition>)";

class EffectTest : public ::testing::Test {
protected:
    // Members are constructed in this order and destroyed in reverse, so the clock and the
    // renderer exist before the effects are loaded and outlive them.
    Support::CFixedClock m_clock{1000};
    Rendering::CRenderer m_renderer;
    ViewTest::CLoadedEffects m_effects{Effects};
};

// Callers keep the returned definition in a local that lives as long as the animation built from
// it.
CAnimationDef Sheet(float fps, int cols, int rows, int loops)
{
    CAnimationDef definition;
    definition.file = "missing.png";
    definition.fps = fps;
    definition.cols = cols;
    definition.rows = rows;
    definition.loopCount = loops;
    return definition;
}

// The frames an animation shows, one 40 ms update after another, until it ends.
std::vector<int> PlayThrough(CAnimation& animation)
{
    // The first frame is recorded before any update, so the caller must already have started the
    // animation.
    std::vector<int> frames{animation.GetFrame()};
    // The cap keeps an animation that fails to end from hanging the run. The longest one played
    // here needs 16 updates.
    for (int i = 0; i < 100 && animation.IsPlaying(); ++i) {
        animation.Update(40);
        // The update that ends the animation shows no further frame, so nothing is recorded for
        // it.
        if (animation.IsPlaying()) {
            frames.push_back(animation.GetFrame());
        }
    }
    return frames;
}

TEST_F(EffectTest, FrameDurationIsTheNearestWholeMillisecondHalvesDown)
{
    // 1000 / 25 is exactly 40 and 1000 / 30 = 33.3 gives 33. At 2000 fps the result is 0.5, and
    // the half goes down to 0 rather than up to 1.
    for (const auto& [fps, ms] : std::vector<std::pair<float, int>>{{25.0f, 40}, {30.0f, 33}, {2000.0f, 0}}) {
        const CAnimationDef definition = Sheet(fps, 2, 1, 0);
        CAnimation animation(definition, &m_renderer);
        animation.Start();
        EXPECT_EQ(animation.GetFrameDuration(), ms) << fps;
    }
}

TEST_F(EffectTest, ALongUpdateAdvancesOneFrameOnly)
{
    const CAnimationDef definition = Sheet(25.0f, 4, 2, 0);
    CAnimation animation(definition, &m_renderer);
    animation.Start();
    // 100 ms would cover two and a half frames of 40 ms, but only one is advanced and the surplus
    // 60 ms is dropped. If it were carried over, the following 10 ms would already bring frame 2.
    animation.Update(100);
    EXPECT_EQ(animation.GetFrame(), 1);
    animation.Update(10); // the next frame is due 40 ms after the last
    EXPECT_EQ(animation.GetFrame(), 1);
    animation.Update(30);
    EXPECT_EQ(animation.GetFrame(), 2);
}

TEST_F(EffectTest, LoopCountTwoPlaysTheSheetTwiceZeroAndOneOnce)
{
    // Four columns by two rows make eight frames, numbered from 0. Loop counts 0 and 1 both play
    // them once, and 2 gives the 16 entries of the doubled list.
    const std::vector<int> once{0, 1, 2, 3, 4, 5, 6, 7};
    std::vector<int> twice = once;
    twice.insert(twice.end(), once.begin(), once.end());
    for (const auto& [loops, expected] :
         std::vector<std::pair<int, std::vector<int>>>{{2, twice}, {1, once}, {0, once}}) {
        const CAnimationDef definition = Sheet(25.0f, 4, 2, loops);
        CAnimation animation(definition, &m_renderer);
        animation.Start();
        EXPECT_EQ(PlayThrough(animation), expected) << loops;
        EXPECT_TRUE(animation.IsFinished());
        EXPECT_FALSE(animation.GetQuad()->GetVisible()) << "hidden once finished";
    }
}

TEST_F(EffectTest, ADelayedAnimationStartsAtItsTickAndTheStepWaitsForIt)
{
    auto effect = CreateEffect("delayed", &m_renderer);
    ASSERT_NE(effect, nullptr);
    // Started at clock 1000 with a delay of 300 ms, the animation is due at 1300. Until then the
    // effect plays with no child under its node.
    effect->Play(0);
    EXPECT_EQ(effect->GetNode()->GetChildCount(), 0u);
    // The clock and the elapsed time passed to Update are moved by the same amount, here to one
    // millisecond before the start.
    m_clock.Set(1299);
    EXPECT_FALSE(effect->Update(299));
    EXPECT_EQ(effect->GetNode()->GetChildCount(), 0u);
    m_clock.Set(1300);
    EXPECT_FALSE(effect->Update(1));
    EXPECT_EQ(effect->GetNode()->GetChildCount(), 1u);
    bool ended = false;
    // The clock now stands still, so the frames advance by the time passed to Update. Update
    // returns true on the call that ends the effect; two frames of 40 ms fit well within the ten
    // tries.
    for (int i = 0; i < 10 && !ended; ++i) {
        ended = effect->Update(40);
    }
    EXPECT_TRUE(ended);
    EXPECT_FALSE(effect->IsPlaying());
}

TEST_F(EffectTest, AStepOfProbabilityHalfShowsOnAboutHalfTheStartsAndAlwaysSounds)
{
    // The recorder has to exist before the first Play, or the sounds of the early starts would be
    // missing from its count.
    ViewTest::CRecordedAudio audio;
    // A fixed seed makes the number of shown starts the same on each run.
    Os::SRand(5);
    auto effect = CreateEffect("coin", &m_renderer);
    int shown = 0;
    for (int i = 0; i < 1000; ++i) {
        // Play on a running effect starts it afresh and rolls again. A child left over from an
        // earlier start would be counted as shown and push the total far above half.
        effect->Play(0);
        shown += effect->GetNode()->GetChildCount() > 0 ? 1 : 0;
    }
    // 51 of the 100 rolls show it.
    EXPECT_NEAR(shown, 510, 45);
    // The probability governs the animation alone: the sound is created on all 1000 starts,
    // including those that show nothing.
    EXPECT_EQ(audio.Samples().created3D.size(), 1000u);
}

TEST_F(EffectTest, RestartRepeatsTheRandomPickOfPlay)
{
    Os::SRand(3);
    auto effect = CreateEffect("three", &m_renderer);
    for (int i = 0; i < 20; ++i) {
        // -1 asks for a random sequence, where 0 or above names one. Restart must reuse the pick:
        // with three sequences, a fresh roll would match by chance in all 20 rounds only once in
        // 3^20 runs.
        effect->Play(-1);
        const int picked = effect->GetSequence();
        effect->Restart();
        EXPECT_EQ(effect->GetSequence(), picked);
    }
}

TEST_F(EffectTest, MaxTurnsActiveEndsTheEffectAfterThatManyTurnEnds)
{
    auto lasting = CreateEffect("lasting", &m_renderer);
    auto forever = CreateEffect("forever", &m_renderer);
    lasting->Play(0);
    forever->Play(0);
    // The limit of 2 is used up by turn ends: the first leaves the effect playing, the second
    // stops it without any Update. An effect with no limit reports -1 turns left, and turn ends do
    // not count it down.
    lasting->OnTurnPassed();
    EXPECT_TRUE(lasting->IsPlaying());
    lasting->OnTurnPassed();
    EXPECT_FALSE(lasting->IsPlaying());
    for (int i = 0; i < 5; ++i) {
        forever->OnTurnPassed();
    }
    EXPECT_TRUE(forever->IsPlaying());
    EXPECT_EQ(forever->GetTurnsLeft(), -1);
}

TEST_F(EffectTest, EmptyAndUnknownNamesGiveNoEffect)
{
    // A name that cannot be resolved yields a null pointer, so callers have to test the result
    // before playing it.
    for (const char* name : {"", "empty", "nonexistent"}) {
        EXPECT_EQ(CreateEffect(name, &m_renderer), nullptr) << name;
    }
}

TEST_F(EffectTest, M3_PlayingASequenceTheEffectLacksPlaysNothing)
{
    auto effect = CreateEffect("forever", &m_renderer);
    // The effect has the single sequence 0, so 1 and 5 lie past its end, and -2 is not taken for
    // the random choice that -1 stands for. Update returns false here too, so false does not prove
    // that an effect is playing.
    for (int sequence : {1, 5, -2}) {
        effect->Play(sequence);
        EXPECT_FALSE(effect->IsPlaying()) << sequence;
        EXPECT_EQ(effect->GetNode()->GetChildCount(), 0u) << sequence;
        EXPECT_FALSE(effect->Update(40));
    }
}

// The name becomes part of the test's name, and the message is the complete expected text, file
// name included.
struct SBrokenDefinition {
    const char* name;
    const char* xml;
    const char* message;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// struct. Failures then print the case name instead of raw bytes.
void PrintTo(const SBrokenDefinition& c, std::ostream* out)
{
    *out << c.name;
}

class BrokenEffectTest : public ::testing::TestWithParam<SBrokenDefinition> {};

TEST_P(BrokenEffectTest, M3_ADefinitionThatBreaksTheRulesIsSkippedWithAMessage)
{
    CXmlDocument document;
    ASSERT_TRUE(document.ParseBuffer(GetParam().xml));
    CEffectTable table;
    std::vector<std::string> messages;
    table.Read(document, "fx.xml", messages);
    // Exactly one message: the fault is reported once and the good effect adds none.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages.front(), GetParam().message);
    // The faulty entry is an animation in some cases and an effect in others, so both lookups are
    // made for each case.
    EXPECT_EQ(table.FindEffect("bad"), nullptr);
    EXPECT_EQ(table.FindAnimation("bad"), nullptr);
    EXPECT_NE(table.FindEffect("good"), nullptr) << "the rest of the file is read";
}

// A macro, because only literals can be joined to the neighbouring text at compile time. The
// animation "a" is defined in none of the documents, so these cases also show that an effect
// naming an unknown animation is still read without a message.
#define KV_GOOD R"(<effect name="good"><sequence><step><animation name="a"/></step></sequence></effect>)"

// The closing lambda supplies the test name suffixes, which must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(
    Fixtures, BrokenEffectTest,
    ::testing::Values(
        SBrokenDefinition{"NoTexture",
                          "<x><animations><animation name=\"bad\"/></animations><effects>" KV_GOOD "</effects></x>",
                          "fx.xml: animation \"bad\" has no texture; skipped"},
        SBrokenDefinition{"ZeroFps",
                          "<x><animations><animation name=\"bad\"><texture file=\"t.png\" fps=\"0\" cols=\"2\" "
                          "rows=\"1\"/></animation></animations><effects>" KV_GOOD "</effects></x>",
                          "fx.xml: animation \"bad\": texture \"t.png\" needs fps above 0 and cols, rows from 1 to "
                          "4096; skipped"},
        SBrokenDefinition{"NoColumns",
                          "<x><animations><animation name=\"bad\"><texture file=\"t.png\" fps=\"25\" cols=\"0\" "
                          "rows=\"1\"/></animation></animations><effects>" KV_GOOD "</effects></x>",
                          "fx.xml: animation \"bad\": texture \"t.png\" needs fps above 0 and cols, rows from 1 to "
                          "4096; skipped"},
        SBrokenDefinition{"NoSequence", "<x><effects><effect name=\"bad\"/>" KV_GOOD "</effects></x>",
                          "fx.xml: effect \"bad\": no sequence; skipped"},
        SBrokenDefinition{"NoStep", "<x><effects><effect name=\"bad\"><sequence/></effect>" KV_GOOD "</effects></x>",
                          "fx.xml: effect \"bad\": a sequence without step; skipped"},
        SBrokenDefinition{"NoAnimation",
                          "<x><effects><effect name=\"bad\"><sequence><step/></sequence></effect>" KV_GOOD
                          "</effects></x>",
                          "fx.xml: effect \"bad\": a step without animation; skipped"},
        SBrokenDefinition{"SoundWithoutFile",
                          "<x><effects><effect name=\"bad\"><sequence><step><animation name=\"a\"/><sounds><sound/>"
                          "</sounds></step></sequence></effect>" KV_GOOD "</effects></x>",
                          "fx.xml: effect \"bad\": a sound without possible_sound; skipped"}),
    [](const ::testing::TestParamInfo<SBrokenDefinition>& info) { return std::string(info.param.name); });

#undef KV_GOOD

} // namespace
