/*
 * Tests how sounds played on scene nodes become samples on a real OpenAL back end. PlaySound only
 * queues a request; the next Update asks the processor whether a one-shot is audible, starts the
 * sample and hands each live entry to the processor. Frame wraps that Update and a Commit and
 * returns the entries seen, so its size is the number of live sounds. The node manager is a global
 * that SetUp creates after the audio manager is up and TearDown destroys before the audio manager
 * shuts down.
 */
#include "engine/audio/CAudioNodeManager.h"

#include "engine/audio/CAudioManager.h"
#include "engine/audio/CAudioNode.h"
#include "engine/audio/ISampleProcessor.h"
#include "engine/audio/openal/CSampleManagerOpenAL.h"

#include "AudioFixtures.h"
#include "tests/support/CTempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>
#include <vector>

namespace {

using AudioHelper::CAudioNode;
using AudioHelper::GetAudioNodeManager;
using AudioHelper::SNodeSample;

// Stands in for the game's listener logic: it answers IsAudible with a switch the test sets, and
// records entries and calling threads for later checks.
class CRecordingProcessor final : public AudioHelper::ISampleProcessor {
public:
    // The entries stay the property of the node manager, which reuses them for later sounds.
    void ProcessSample(SNodeSample* sample) override { processed.push_back(sample); }
    bool IsAudible(CAudioNode*) override
    {
        askedOn.push_back(std::this_thread::get_id());
        return audible;
    }

    bool audible = true;
    std::vector<SNodeSample*> processed; // during the last Update
    std::vector<std::thread::id> askedOn;
};

class CAudioNodeManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        AudioTest::SWaveSpec spec;
        // Kept short because tests wait in real time for a one-shot to end.
        spec.frames = 882; // 40 ms
        m_folder.WriteFile("shot.wav", AudioTest::MakeWave(spec));
        AudioTest::UseNullDeviceByDefault();
        ASSERT_TRUE(m_audio.Init(std::string(KV_SOURCE_DIR) + "/content/data/audio.xml"));
        AudioHelper::CreateAudioNodeManager(m_audio);
        GetAudioNodeManager()->SetProcessor(&m_processor);
    }

    void TearDown() override
    {
        // One test has already destroyed the manager when this runs, so a second call must do
        // nothing.
        AudioHelper::DestroyAudioNodeManager();
        m_audio.Shutdown();
    }

    // One frame of the front end: node sounds, then the commit.
    const std::vector<SNodeSample*>& Frame()
    {
        // Cleared first so the list holds this frame's entries only. The returned reference sees
        // the next frame too, which is why tests that compare frames copy it.
        m_processor.processed.clear();
        GetAudioNodeManager()->Update();
        m_audio.Commit();
        return m_processor.processed;
    }

    // Frames until no sound is left, or the time is up.
    bool FramesUntilSilent()
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        // Each round is a whole frame, since Update is what notices finished sounds and drops
        // them.
        while (!Frame().empty()) {
            if (std::chrono::steady_clock::now() > deadline) {
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return true;
    }

    bool Exists(const SNodeSample* entry)
    {
        const auto lock = m_audio.Lock();
        return m_audio.GetSampleManager()->SampleExists(entry->sample);
    }

    std::string Shot() const { return m_folder / "shot.wav"; }

    Support::CTempFolder m_folder;
    Audio::CAudioManager m_audio{std::make_unique<Audio::CSampleManagerOpenAL>()};
    CRecordingProcessor m_processor;
};

TEST_F(CAudioNodeManagerTest, OnlyOneShotsAskWhetherTheyAreAudible)
{
    // A loop starts whatever the processor says, because the listener may come near it later; only
    // an inaudible one-shot is dropped.
    const struct {
        bool loop;
        bool audible;
        size_t sounds;
    } cases[] = {{false, false, 0}, {false, true, 1}, {true, false, 1}, {true, true, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "loop " << c.loop << " audible " << c.audible);
        m_processor.audible = c.audible;
        m_processor.askedOn.clear();
        CAudioNode node;
        node.PlaySound(Shot(), c.loop);
        EXPECT_EQ(Frame().size(), c.sounds);
        EXPECT_EQ(m_processor.askedOn.size(), c.loop ? 0u : 1u);
        // The one-shot of the second case would outlive its node and be counted as an extra sound
        // in the next case.
        GetAudioNodeManager()->StopAll();
    }
}

TEST_F(CAudioNodeManagerTest, SoundsFollowTheirNodeAndHaveTheMapDistances)
{
    CAudioNode node;
    node.PlaySound(Shot(), true);
    const std::vector<SNodeSample*> sounds = Frame();
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_EQ(sounds[0]->node, &node);
    // The channel follows from the path of the sound. No shipped folder covers the temp folder,
    // yet both sides use the same lookup and must agree.
    EXPECT_EQ(sounds[0]->channel, m_audio.GetChannelForPath(Shot()));

    node.GetLocalTransform()->SetTranslation({300.0f, 40.0f, 0.0f});
    // The sound takes its place from the world transform, so the local change has to be carried
    // over before the next frame.
    node.UpdateWorldTransform();
    Frame();
    const auto lock = m_audio.Lock();
    Audio::CSampleManager& samples = *m_audio.GetSampleManager();
    const CVector3 position = samples.GetSamplePosition(sounds[0]->sample);
    EXPECT_FLOAT_EQ(position.x, 300.0f);
    EXPECT_FLOAT_EQ(position.y, 40.0f);
    EXPECT_FLOAT_EQ(samples.GetSampleReferenceDistance(sounds[0]->sample), 1000.0f);
    EXPECT_FLOAT_EQ(samples.GetSampleMaxDistance(sounds[0]->sample), 2500.0f);
    EXPECT_TRUE(samples.IsSampleLooping(sounds[0]->sample));
}

TEST_F(CAudioNodeManagerTest, ADeletedNodeStopsItsLoopsAndLetsItsOneShotsPlayOut)
{
    auto node = std::make_unique<CAudioNode>();
    node->GetLocalTransform()->SetTranslation({100.0f, 0.0f, 0.0f});
    node->UpdateWorldTransform();
    node->PlaySound(Shot(), true);
    node->PlaySound(Shot(), false);
    ASSERT_EQ(Frame().size(), 2u);

    node.reset();
    const std::vector<SNodeSample*> left = Frame();
    ASSERT_EQ(left.size(), 1u) << "the engine loop went with its node";
    // The entry must drop its pointer, as the node it referred to no longer exists.
    EXPECT_EQ(left[0]->node, nullptr);
    EXPECT_TRUE(Exists(left[0]));
    {
        const auto lock = m_audio.Lock();
        // With no node left to follow, the shot stays where the node last was.
        EXPECT_FLOAT_EQ(m_audio.GetSampleManager()->GetSamplePosition(left[0]->sample).x, 100.0f);
        EXPECT_FALSE(m_audio.GetSampleManager()->IsSampleLooping(left[0]->sample));
    }
    // The entry is still read after its sound has ended, which works because the manager keeps
    // finished entries for reuse.
    const SNodeSample* shot = left[0];
    EXPECT_TRUE(FramesUntilSilent());
    EXPECT_FALSE(Exists(shot));
}

TEST_F(CAudioNodeManagerTest, StopAllReleasesEverythingAndEntriesAreReused)
{
    CAudioNode node;
    node.PlaySound(Shot(), true);
    node.PlaySound(Shot(), true);
    const std::vector<SNodeSample*> before = Frame();
    ASSERT_EQ(before.size(), 2u);

    GetAudioNodeManager()->StopAll();
    EXPECT_TRUE(Frame().empty());
    EXPECT_FALSE(Exists(before[0]));
    EXPECT_FALSE(Exists(before[1]));

    node.PlaySound(Shot(), false);
    const std::vector<SNodeSample*> after = Frame();
    ASSERT_EQ(after.size(), 1u);
    // Either old entry will do; the order in which free ones are handed out is left open.
    EXPECT_TRUE(after[0] == before[0] || after[0] == before[1]);
}

TEST_F(CAudioNodeManagerTest, AMissingFileIsReleasedAtTheFirstUpdate)
{
    CAudioNode node;
    node.PlaySound(m_folder / "missing.wav", false);
    // The failed sound still shows up in the first frame and is gone in the second.
    EXPECT_EQ(Frame().size(), 1u);
    EXPECT_TRUE(Frame().empty());
}

TEST_F(CAudioNodeManagerTest, SoundsPlayedOnAnotherThreadStartAtTheNextUpdate)
{
    CAudioNode kept;
    auto dropped = std::make_unique<CAudioNode>();
    std::thread worker([&] {
        kept.PlaySound(Shot(), false);
        dropped->PlaySound(Shot(), true);
    });
    worker.join();
    EXPECT_TRUE(m_processor.askedOn.empty()) << "nothing ran on the worker";
    // Deleting a node must also remove its waiting request; otherwise the next Update would start
    // a loop for a node that is gone.
    dropped.reset();

    const std::vector<SNodeSample*> sounds = Frame();
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_EQ(sounds[0]->node, &kept);
    // Only the one-shot of "kept" asks, and it asks on the thread that runs Update.
    ASSERT_EQ(m_processor.askedOn.size(), 1u);
    EXPECT_EQ(m_processor.askedOn[0], std::this_thread::get_id());
}

TEST_F(CAudioNodeManagerTest, NodesOutliveTheManagerSafely)
{
    auto node = std::make_unique<CAudioNode>();
    node->PlaySound(Shot(), true);
    Frame();
    AudioHelper::DestroyAudioNodeManager();
    EXPECT_EQ(GetAudioNodeManager(), nullptr);
    // Without a manager the request goes nowhere, and the node's destructor below must cope with
    // that as well.
    node->PlaySound(Shot(), true);
    node.reset();
    m_audio.Commit();
}

} // namespace
