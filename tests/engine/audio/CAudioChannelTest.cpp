/*
 * Tests volumes, fades and parent links of audio channels without a sound device. Each test gets a
 * fresh tree with music and effects below master, a clock set by hand and a sample manager that
 * records the gains it is given. Tests change a channel, call Tick to run an update at the clock's
 * time, and then check the recorded gains or the channel's volume.
 */
#include "engine/audio/CAudioChannel.h"

#include "engine/audio/CAudioChannelTree.h"

#include "CRecordingSampleManager.h"
#include "tests/support/CFixedClock.h"

#include <gtest/gtest.h>

namespace {

using Audio::CAudioChannel;

// The order of the fields matters: m_samples is declared before m_tree because the tree's
// constructor receives it. The channel pointers come from the tree and are not deleted here.
class CAudioChannelTest : public ::testing::Test {
protected:
    CAudioChannelTest()
        : m_tree(m_samples)
    {
        m_master = m_tree.CreateChannel("master");
        m_music = m_tree.CreateChannel("music");
        m_music->SetParent(m_master);
        m_effects = m_tree.CreateChannel("effects");
        m_effects->SetParent(m_master);
        m_tree.Commit();
    }

    // One tick of the audio thread at the clock's time.
    void Tick() { m_tree.Update(m_clock.Now()); }

    Support::CFixedClock m_clock{1000};
    AudioTest::CRecordingSampleManager m_samples;
    Audio::CAudioChannelTree m_tree;
    CAudioChannel* m_master = nullptr;
    CAudioChannel* m_music = nullptr;
    CAudioChannel* m_effects = nullptr;
};

TEST_F(CAudioChannelTest, MasterVolumeScalesEverySampleBelowItAtTheNextTick)
{
    const Audio::CSample2D click;
    const Audio::CSampleStream theme;
    m_effects->AddSample(click);
    m_music->AddSample(theme);
    EXPECT_FLOAT_EQ(m_samples.gains[click.GetId()], 1.0f) << "a new sample gets its channel's gain at once";
    m_tree.Commit();

    m_master->SetVolume(0.5f);
    Tick();
    EXPECT_FLOAT_EQ(m_samples.gains[click.GetId()], 0.5f);
    EXPECT_FLOAT_EQ(m_samples.gains[theme.GetId()], 0.5f);
    m_tree.Commit();
    // The parent's change shows in the effective volume, 1.0 * 0.5, while the channel's own volume
    // stays as it was.
    EXPECT_FLOAT_EQ(m_effects->GetVolume(), 1.0f);
    EXPECT_FLOAT_EQ(m_effects->GetEffectiveVolume(), 0.5f);
}

TEST_F(CAudioChannelTest, FadesFollowTheClockAndSetVolumeEndsThem)
{
    struct SStep {
        uint32_t at;  // ms after the fade began
        int action;   // 0 tick only, 1 fade to 0.0 over 500 ms, 2 set volume 0.4
        float volume; // after the tick
    };
    // The plain fade runs from 0.2 to 1.0, so 250 of 500 ms gives 0.6, and 600 ms checks that it
    // stays at its target. The second fade starts at 0.6 and has 0.3 left after another 250 ms.
    const struct {
        const char* name;
        std::vector<SStep> steps;
    } cases[] = {
        {"plain fade", {{0, 0, 0.2f}, {250, 0, 0.6f}, {500, 0, 1.0f}, {600, 0, 1.0f}}},
        {"second fade halfway starts from the volume reached", {{250, 1, 0.6f}, {500, 0, 0.3f}, {750, 0, 0.0f}}},
        {"set volume ends the fade", {{250, 2, 0.4f}, {500, 0, 0.4f}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one fixture, so clock and volume are put back before each.
        m_clock.Set(1000);
        m_music->SetVolume(0.2f);
        m_tree.Commit();
        m_music->FadeTo(1.0f, 500);
        for (const SStep& step : c.steps) {
            m_clock.Set(1000 + step.at);
            // Brings the running fade up to this step's time before the action, so that a new fade
            // starts from the volume reached; the Tick after the action applies it.
            Tick();
            if (step.action == 1) {
                m_music->FadeTo(0.0f, 500);
            } else if (step.action == 2) {
                m_music->SetVolume(0.4f);
            }
            Tick();
            EXPECT_NEAR(m_music->GetVolume(), step.volume, 1e-5f) << "at " << step.at;
        }
    }
}

TEST_F(CAudioChannelTest, FadeAcrossTheWrapOfTheTickCounter)
{
    // From 0xFFFFFF00 to 0 is 256 ms in unsigned arithmetic, half of the 512 ms fade. Comparing
    // the times directly would see the clock jump back.
    m_clock.Set(0xFFFFFF00u);
    m_music->SetVolume(0.0f);
    m_tree.Commit();
    m_music->FadeTo(1.0f, 512);
    m_clock.Set(0x00000000u);
    Tick();
    EXPECT_NEAR(m_music->GetVolume(), 0.5f, 1e-5f);
}

TEST_F(CAudioChannelTest, ARemovedSampleGetsNoMoreGains)
{
    const Audio::CSample2D voice;
    m_effects->AddSample(voice);
    m_tree.Commit();
    m_effects->RemoveSample(voice);
    m_tree.Commit();
    // Cleared so that an entry found later must come from the Tick below; even a gain of 0 would
    // fail the test.
    m_samples.gains.clear();
    m_master->SetVolume(0.25f);
    Tick();
    EXPECT_EQ(m_samples.gains.count(voice.GetId()), 0u);
}

TEST_F(CAudioChannelTest, AChannelCannotBeItsOwnAncestor)
{
    // Music is already below master, so this link would close a loop. Master had no parent and
    // must still have none.
    m_master->SetParent(m_music);
    EXPECT_EQ(m_master->GetParent(), nullptr);
    m_music->SetParent(m_music);
    // Music was below master, so the expected null means that naming itself as parent also
    // detaches it.
    EXPECT_EQ(m_music->GetParent(), nullptr);
    EXPECT_FLOAT_EQ(m_music->GetEffectiveVolume(), 1.0f);
}

} // namespace
