// The briefings the sound generator speaks: one per mission described in the
// German texts, counted from 1 to the first gap, turned into UTF-8.
#include "tools/sound_generator/BriefingList.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

// The stream is a temporary, so the file is flushed and closed before the path is returned and
// read. Binary mode keeps the "\r\n" of the test texts.
std::string TextsFile(const std::string& name, const std::string& bytes)
{
    const std::string path = testing::TempDir() + "/" + name;
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    return path;
}

TEST(MissionBriefingList, OneLinePerDescribedMissionUpToTheFirstGapInUtf8)
{
    // The literals are split after \xFC because the c that follows would be read as another hex
    // digit. The entries stand out of order and mission 3 is absent, so 1 and 2 must come out
    // sorted and 4 must be dropped.
    const std::string path = TextsFile("briefings.txt", "ID_MISSION_TITLE1:Br\xFC"
                                                        "ckenkopf\r\n"
                                                        "ID_MISSION_DESCRIPTION2:Zweite.\r\n"
                                                        "ID_MISSION_DESCRIPTION1:Die Br\xFC"
                                                        "cke: halten.\r\n"
                                                        "ID_MISSION_DESCRIPTION4:Nach der L\xFC"
                                                        "cke.\n");
    std::vector<SGeneratedVoice> lines;
    std::string error;
    ASSERT_TRUE(MissionBriefings(path, lines, error)) << error;
    ASSERT_EQ(2u, lines.size());
    EXPECT_EQ("data/sounds/speech/campaign/mission1.wav", lines[0].path);
    // The single byte FC has become the UTF-8 pair C3 BC, the colon inside the text has survived
    // and the carriage return is gone.
    EXPECT_EQ("Die Br\xC3\xBC"
              "cke: halten.",
              lines[0].text);
    EXPECT_EQ("data/sounds/speech/campaign/mission2.wav", lines[1].path);
    EXPECT_EQ("Zweite.", lines[1].text);
    EXPECT_EQ("de", lines[0].voice.language);
}

TEST(MissionBriefingList, MissingFileOrNoFirstMissionIsAnErrorNamingTheFile)
{
    // The three ways to have no first briefing: no file, a list that starts at 2, and a first
    // entry with no text.
    const std::string cases[] = {testing::TempDir() + "/no_such_texts.txt",
                                 TextsFile("no_first.txt", "ID_MISSION_DESCRIPTION2:Zweite.\n"),
                                 TextsFile("empty_first.txt", "ID_MISSION_DESCRIPTION1:\n")};
    for (const std::string& path : cases) {
        std::vector<SGeneratedVoice> lines;
        std::string error;
        EXPECT_FALSE(MissionBriefings(path, lines, error)) << path;
        EXPECT_NE(std::string::npos, error.find(path)) << error;
        EXPECT_TRUE(lines.empty());
    }
}

} // namespace
