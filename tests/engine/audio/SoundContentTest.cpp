// The installation's sounds: every file the data names exists with its exact
// name, and every file is one the game can play the way it is played.
#include "engine/audio/CAudioStreamOggVorbis.h"
#include "engine/audio/WaveParser.h"

#include "engine/xml/CXmlDocument.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>

namespace {

namespace fs = std::filesystem;

const fs::path Installation = KV_GAME_DIR;
const fs::path Sources = fs::path(KV_SOURCE_DIR) / "content";

// A file that cannot be opened yields an empty string, not an error.
std::string ReadFile(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// Every quoted "data/....wav" or ".ogg" in the shipped XML files, and the
// mission briefings of the campaign.
std::set<std::string> NamedSounds()
{
    // These names are listed by hand and checked even if no XML file mentions them. The set drops
    // duplicates.
    std::set<std::string> named = {
        "data/sounds/gui/Maus4.wav",
        "data/sounds/success.wav",
        "data/sounds/failed.wav",
        "data/music/Dravmoor-Main-Theme.ogg",
    };
    // Group 1 is the path without its quotes. Matching is case-sensitive and sees double quotes
    // only.
    const std::regex sound("\"(data/[^\"]+\\.(wav|ogg))\"");
    // The match cannot leave the tag, and the digits stay text, so leading zeros survive:
    // mission07 asks for mission07.wav.
    const std::regex mission("<mission[^>]*name=\"mission([0-9]+)\"");
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(Sources)) {
        if (entry.path().extension() != ".xml") {
            continue;
        }
        const std::string text = ReadFile(entry.path());
        // The iterators point into text, which therefore has to outlive both loops.
        for (std::sregex_iterator it(text.begin(), text.end(), sound), end; it != end; ++it) {
            named.insert((*it)[1]);
        }
        for (std::sregex_iterator it(text.begin(), text.end(), mission), end; it != end; ++it) {
            named.insert("data/sounds/speech/campaign/mission" + std::string((*it)[1]) + ".wav");
        }
    }
    return named;
}

TEST(SoundContentTest, EverySoundTheDataNamesIsInstalled)
{
    for (const std::string& path : NamedSounds()) {
        EXPECT_TRUE(fs::is_regular_file(Installation / path)) << path;
    }
}

TEST(SoundContentTest, VoiceFoldersOfTheFeedbackFileHoldWavs)
{
    const fs::path feedback = Sources / "data/feedback.xml";
    if (!fs::exists(feedback)) {
        return; // no voices in this installation yet
    }
    std::ifstream file(feedback, std::ios::binary);
    CXmlDocument document;
    ASSERT_TRUE(document.ParseStream(file));
    // Collects the path of each item in a list. Every call starts again from the root because the
    // previous one left the document's position inside another list. EnterChild already stands on
    // the first item, hence the do loop; a missing list gives an empty result.
    const auto paths = [&](const char* list, const char* item) {
        std::vector<std::string> found;
        document.ResetToRoot();
        if (document.EnterChild((std::string(list) + "." + item).c_str())) {
            do {
                found.push_back(document.GetString("path"));
            } while (document.NextSibling(item));
        }
        return found;
    };
    // Checks every combination: 2 parties, 3 units and 4 feedbacks would mean 24 folders.
    for (const std::string& party : paths("parties", "party")) {
        for (const std::string& unit : paths("units", "unit")) {
            for (const std::string& kind : paths("feedbacks", "feedback")) {
                const fs::path folder = Installation / party / unit / kind;
                bool hasWave = false;
                // Iterating over a missing folder would throw; this way it is reported as a folder
                // without a wave.
                if (fs::is_directory(folder)) {
                    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
                        hasWave = hasWave || entry.path().extension() == ".wav";
                    }
                }
                EXPECT_TRUE(hasWave) << folder;
            }
        }
    }
}

TEST(SoundContentTest, EveryInstalledSoundIsPlayable)
{
    // The counters keep the test from passing when the folder holds no sounds.
    int waves = 0;
    int oggs = 0;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(Installation / "data")) {
        const std::string relative = fs::relative(entry.path(), Installation).string();
        if (entry.path().extension() == ".wav") {
            ++waves;
            const std::string bytes = ReadFile(entry.path());
            const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
            const Audio::SWaveResult wave = Audio::ParseWave(data, bytes.size());
            // Stops here on failure, since the checks below need the parsed fields.
            ASSERT_TRUE(wave.ok) << relative << ": " << wave.error;
            // 12 bytes of RIFF header, 24 of format chunk and 8 of data header make 44. With 1000
            // data bytes the file must have 1044; a further chunk would make it longer.
            EXPECT_EQ(bytes.size(), 44 + wave.wave.dataSize)
                << relative << ": the canonical 44-byte header, nothing else";
            // The chunk size is little-endian and starts at byte 16; its lower two bytes are
            // compared.
            EXPECT_EQ(data[16] | (data[17] << 8), 16) << relative << ": a 16-byte format chunk";
            // Voices, effects and drive sounds play on the map, where only mono is positioned.
            EXPECT_EQ(wave.wave.channels, 1) << relative;
        } else if (entry.path().extension() == ".ogg") {
            ++oggs;
            Audio::CAudioStreamOggVorbis stream;
            ASSERT_TRUE(stream.Open(entry.path().string())) << relative;
            EXPECT_LE(stream.Channels(), 2) << relative;
            EXPECT_EQ(stream.Rate(), 44100) << relative;
        }
    }
    EXPECT_GT(waves, 0);
    EXPECT_GT(oggs, 0);
}

} // namespace
