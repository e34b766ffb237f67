/*
 * Checks which wav file speaks for a party, a unit type and a kind of feedback, and when it is
 * played. The fixture writes a small folder tree, reads an XML document that maps ids and names to
 * its folders, and connects an audio manager that records the samples created. GetSample only
 * picks a path, while PlayByName also creates a sample and is held back as long as one plays,
 * until Finish ends it. Seeding the random generator makes the picks repeatable.
 */
#include "engine/os/Random.h"
#include "engine/xml/CXmlDocument.h"
#include "game/view/voice/CVoiceFeedback.h"
#include "tests/game/view/ViewTestSupport.h"
#include "tests/support/CTempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

using Korvath::Game::CVoiceFeedback;

// Party 0 speaks for tanks: one select file, two move files (one named in
// capitals), none for attack; probabilities 1, 1 and 0.
class VoiceFeedbackTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_tree.WriteFile("us/tank/select/only.wav", "x");
        m_tree.WriteFile("us/tank/move/a.wav", "x");
        m_tree.WriteFile("us/tank/move/B.WAV", "x");
        // The text file here and the folder named like a wav file below are decoys: neither may
        // turn up among the move files.
        m_tree.WriteFile("us/tank/move/notes.txt", "x");
        std::filesystem::create_directories(m_tree / "us/tank/move/folder.wav");
        // This folder has a file, so only its probability of 0 can keep it silent.
        m_tree.WriteFile("us/tank/never/n.wav", "x");
        // The folder of a voice is joined from the party's, the unit's and the feedback's path,
        // for example us + tank + move. Select and attack name no probability.
        const std::string xml = "<feedback><parties><party id=\"0\" path=\"" + m_tree.Path() +
                                "/us\"/></parties><units><unit type=\"tank\" path=\"tank\"/></units><feedbacks>"
                                "<feedback type=\"select\" path=\"select\"/>"
                                "<feedback type=\"move\" path=\"move\" probability=\"1.0\"/>"
                                "<feedback type=\"attack\" path=\"attack\"/>"
                                "<feedback type=\"never\" path=\"never\" probability=\"0.0\"/>"
                                "</feedbacks></feedback>";
        CXmlDocument document;
        ASSERT_TRUE(document.ParseBuffer(xml.c_str()));
        m_voices.Read(document);
        m_voices.SetAudioManager(&m_audio.Manager());
    }

    std::string File(const std::string& relative) const { return m_tree.Path() + "/us/tank/" + relative; }

    Support::CTempFolder m_tree;
    ViewTest::CRecordedAudio m_audio;
    CVoiceFeedback m_voices;
};

TEST_F(VoiceFeedbackTest, FilesAreTheFoldersWavFilesInAnyCase)
{
    const auto* files = m_voices.GetFiles(0, "tank", "move");
    ASSERT_NE(files, nullptr);
    // The comparison covers the order too: a.wav comes before B.WAV, although a plain byte order
    // would put the capital first.
    EXPECT_EQ(*files, (std::vector<std::string>{File("move/a.wav"), File("move/B.WAV")}));
}

TEST_F(VoiceFeedbackTest, AKeyWithOneFilePlaysItEveryTime)
{
    for (int i = 0; i < 3; ++i) {
        m_voices.PlayByName(0, "tank", "select");
        // Without this the sample would still be playing and the next request would be ignored.
        m_audio.Samples().Finish();
    }
    EXPECT_EQ(m_audio.Samples().created2D, std::vector<std::string>(3, File("select/only.wav")));
}

TEST_F(VoiceFeedbackTest, TwoFilesAlternateWhenTheRollRepeats)
{
    // Seed 1 gives rolls whose file index repeats: the repeat moves on.
    std::vector<std::string> played;
    Os::SRand(1);
    for (int i = 0; i < 6; ++i) {
        m_voices.PlayByName(0, "tank", "move");
        m_audio.Samples().Finish();
    }
    const auto& created = m_audio.Samples().created2D;
    ASSERT_EQ(created.size(), 6u);
    for (std::size_t i = 1; i < created.size(); ++i) {
        EXPECT_NE(created[i], created[i - 1]) << i;
    }
}

TEST_F(VoiceFeedbackTest, ASecondVoiceWhileOnePlaysIsIgnored)
{
    m_voices.PlayByName(0, "tank", "select");
    m_voices.PlayByName(0, "tank", "select");
    EXPECT_EQ(m_audio.Samples().created2D.size(), 1u);
    EXPECT_FALSE(m_voices.GetSample(0, "tank", "select").empty()) << "GetSample is not held back";
    m_audio.Samples().Finish();
    m_voices.PlayByName(0, "tank", "select");
    EXPECT_EQ(m_audio.Samples().created2D.size(), 2u);
}

TEST_F(VoiceFeedbackTest, ProbabilityZeroSpeaksOnlyOnRollZero)
{
    int spoken = 0;
    int zeros = 0;
    for (unsigned seed = 1; seed <= 300; ++seed) {
        Os::SRand(seed);
        // The roll is taken as 0 to 99. Setting the same seed again lets GetSample draw the very
        // number read here, which works because its first draw is the one for the probability.
        const bool zero = Os::Rand() % 100 == 0;
        Os::SRand(seed);
        const bool voiced = !m_voices.GetSample(0, "tank", "never").empty();
        EXPECT_EQ(voiced, zero) << seed;
        spoken += voiced ? 1 : 0;
        zeros += zero ? 1 : 0;
    }
    EXPECT_EQ(spoken, zeros);
}

TEST_F(VoiceFeedbackTest, GetSampleDoesNotRememberItsPick)
{
    // With a remembered pick the second call would have to differ.
    Os::SRand(1);
    const std::string first = m_voices.GetSample(0, "tank", "move");
    Os::SRand(1);
    EXPECT_EQ(m_voices.GetSample(0, "tank", "move"), first);
}

TEST_F(VoiceFeedbackTest, NoFileOrAnUnknownNameGivesNoVoice)
{
    // Attack is named in the XML but has no folder; party 1, plane and shout are not named at all.
    // All four give an empty path, and PlayByName then creates no sample.
    EXPECT_EQ(m_voices.GetSample(0, "tank", "attack"), "");
    EXPECT_EQ(m_voices.GetSample(1, "tank", "select"), "");
    EXPECT_EQ(m_voices.GetSample(0, "plane", "select"), "");
    EXPECT_EQ(m_voices.GetSample(0, "tank", "shout"), "");
    m_voices.PlayByName(0, "tank", "attack");
    EXPECT_TRUE(m_audio.Samples().created2D.empty());
}

TEST(VoiceFeedback, AMissingFileLeavesNoVoices)
{
    CVoiceFeedback voices;
    // A failed load leaves the object usable: it answers as one without voices.
    EXPECT_FALSE(voices.Load("/nonexistent/feedback.xml"));
    EXPECT_EQ(voices.GetSample(0, "tank", "select"), "");
}

} // namespace
