// The shipped data/feedback.xml and the installed voices: both parties, the
// unit types of units.xml and the twelve feedback kinds the game speaks, and
// in every folder canonical WAVs the game's channel plays (mono 22050 Hz
// 16-bit, 0.3 to 1.5 s), two or more where the game alternates most.
#include "tests/content/InstalledFiles.h"

#include "engine/xml/CXmlDocument.h"
#include "game/view/voice/CVoiceFeedback.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// ReadFeedbackFile turns the XML into plain tables, which the first test compares with this list
// and with the unit types of the prototypes. The second test joins party, unit and feedback paths
// into folders and hands the bytes of each WAV there to WaveFault, while the third lets the game's
// own reader process the same XML and checks the number of files it lists. The expected totals
// depend on this list, so a new kind changes the sums in the tests too.
const char* const FeedbackKinds[] = {"select",
                                     "move",
                                     "attack",
                                     "destroy_bridge",
                                     "capture_building",
                                     "capture_failed",
                                     "operation_success",
                                     "enemy_damaged",
                                     "enemy_destroyed",
                                     "get_attacked_heavy",
                                     "get_attacked_light",
                                     "get_destroyed"};

struct SFolder {
    std::string name;
    std::string path;
};

// The folder lists keep file order and repeated entries, while the two maps hold one value per
// party id and per kind.
struct SFeedbackFile {
    std::map<int, std::string> parties;
    std::vector<SFolder> units;
    std::vector<SFolder> feedbacks;
    std::map<std::string, float> probabilities;
};

// Repeated elements of a section as name (or id) and path.
std::vector<SFolder> ReadFolders(CXmlDocument& document, const char* path, const char* element, const char* key)
{
    std::vector<SFolder> folders;
    // Earlier reads leave the cursor inside another section, and the path is followed from the
    // root.
    document.ResetToRoot();
    // The path leads to the first element, and NextSibling walks on from there, so element must be
    // the path's last part. A missing section gives an empty list.
    if (document.EnterChild(path)) {
        do {
            folders.push_back({document.GetString(key), document.GetString("path")});
        } while (document.NextSibling(element));
    }
    return folders;
}

// Uses EXPECT_TRUE because ASSERT_TRUE cannot be used in a function that returns a value.
SFeedbackFile ReadFeedbackFile()
{
    SFeedbackFile file;
    CXmlDocument document;
    EXPECT_TRUE(Support::ParseContent("data/feedback.xml", document));
    if (document.EnterChild("parties.party")) {
        do {
            file.parties[document.GetInt("id")] = document.GetString("path");
        } while (document.NextSibling("party"));
    }
    file.units = ReadFolders(document, "units.unit", "unit", "type");
    file.feedbacks = ReadFolders(document, "feedbacks.feedback", "feedback", "type");
    // Walks the feedbacks again for the probability, which SFolder has no field for. A missing
    // attribute reads as 1.0.
    document.ResetToRoot();
    if (document.EnterChild("feedbacks.feedback")) {
        do {
            file.probabilities[document.GetString("type")] = document.GetFloatOrDefault("probability", 1.0f);
        } while (document.NextSibling("feedback"));
    }
    return file;
}

// The set folds the many units of one type into a single entry.
std::set<std::string> UnitTypesOfThePrototypes()
{
    CXmlDocument units;
    EXPECT_TRUE(Support::ParseContent("data/prototypes/units.xml", units));
    std::set<std::string> types;
    if (units.EnterChild("unit")) {
        do {
            types.insert(units.GetString("type"));
        } while (units.NextSibling("unit"));
    }
    return types;
}

TEST(VoiceContent, FeedbackFileNamesBothPartiesEveryUnitTypeAndKind)
{
    const SFeedbackFile file = ReadFeedbackFile();
    EXPECT_EQ(file.parties,
              (std::map<int, std::string>{{0, "data/sounds/speech/voices/us"}, {1, "data/sounds/speech/voices/ger"}}));
    std::set<std::string> units;
    for (const SFolder& unit : file.units) {
        units.insert(unit.name);
    }
    // Equality works both ways: a unit type without voices fails, and so does a voice entry for a
    // type no unit has.
    EXPECT_EQ(units, UnitTypesOfThePrototypes());
    // Pins the 9 that the voice total in the next test is multiplied by.
    EXPECT_EQ(units.size(), 9u);
    std::set<std::string> kinds;
    for (const SFolder& feedback : file.feedbacks) {
        kinds.insert(feedback.name);
    }
    EXPECT_EQ(kinds, std::set<std::string>(std::begin(FeedbackKinds), std::end(FeedbackKinds)));
    for (const auto& [kind, probability] : file.probabilities) {
        const bool halved = kind == "move" || kind == "get_attacked_light";
        EXPECT_FLOAT_EQ(probability, halved ? 0.5f : 1.0f) << kind;
    }
}

// Reads little-endian: 22 56 00 00 in hex gives 0x5622 = 22050. The top byte is cast before its
// shift because a byte of 0x80 or more, promoted to int, would run into the sign bit. Bounds are
// up to the caller; WaveFault first makes sure of 44 bytes, and its last read ends at byte 43.
uint32_t U32At(const std::vector<uint8_t>& bytes, size_t at)
{
    return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | static_cast<uint32_t>(bytes[at + 3]) << 24;
}

uint16_t U16At(const std::vector<uint8_t>& bytes, size_t at)
{
    return static_cast<uint16_t>(bytes[at] | bytes[at + 1] << 8);
}

// Empty when the file is a canonical 44-byte-header mono 22050 Hz 16-bit
// PCM WAV between 0.3 and 1.5 s long, else what is wrong.
std::string WaveFault(const std::vector<uint8_t>& bytes)
{
    // The size test must stay first, as it keeps the iterators after it in range. Finding "data"
    // at byte 36 also rules out extra chunks ahead of the samples.
    if (bytes.size() < 44 || std::string(bytes.begin(), bytes.begin() + 4) != "RIFF" ||
        std::string(bytes.begin() + 8, bytes.begin() + 16) != "WAVEfmt " ||
        std::string(bytes.begin() + 36, bytes.begin() + 40) != "data") {
        return "no canonical WAV header";
    }
    // In order: length of the format chunk, format 1 for PCM, channels, sample rate and bits per
    // sample.
    if (U32At(bytes, 16) != 16 || U16At(bytes, 20) != 1 || U16At(bytes, 22) != 1 || U32At(bytes, 24) != 22050 ||
        U16At(bytes, 34) != 16) {
        return "not mono 22050 Hz 16-bit PCM";
    }
    const uint32_t dataBytes = U32At(bytes, 40);
    // The RIFF size leaves out its own first 8 bytes. One second of sound has 44100 data bytes, a
    // file of 44144 and a RIFF size of 44136.
    if (dataBytes != bytes.size() - 44 || U32At(bytes, 4) != bytes.size() - 8) {
        return "sizes do not match the file";
    }
    // Two bytes per sample: 13230 data bytes last 0.3 s and 66150 last 1.5 s, both still accepted.
    const double seconds = dataBytes / 2.0 / 22050.0;
    if (seconds < 0.3 || seconds > 1.5) {
        return std::to_string(seconds) + " s long";
    }
    return "";
}

TEST(VoiceContent, EveryFolderHoldsCanonicalVoices)
{
    const SFeedbackFile file = ReadFeedbackFile();
    int voices = 0;
    for (const auto& [party, partyFolder] : file.parties) {
        for (const SFolder& unit : file.units) {
            for (const SFolder& feedback : file.feedbacks) {
                const std::string folder = partyFolder + "/" + unit.path + "/" + feedback.path;
                int found = 0;
                std::error_code error;
                // With the error code, a folder that cannot be opened gives an empty loop instead
                // of an exception, and the count check below then names it.
                for (const auto& entry : std::filesystem::directory_iterator(Support::InstalledPath(folder), error)) {
                    const std::string name = entry.path().filename().string();
                    if (entry.path().extension() != ".wav") {
                        continue;
                    }
                    ++found;
                    const std::string fault = WaveFault(Support::ReadInstalled(folder + "/" + name));
                    EXPECT_EQ(fault, "") << folder << "/" << name;
                }
                const bool alternating =
                    feedback.name == "select" || feedback.name == "move" || feedback.name == "attack";
                EXPECT_GE(found, alternating ? 2 : 1) << folder;
                voices += found;
            }
        }
    }
    // Two parties, nine unit types, three kinds with two voices and nine with one: 18 * 15 = 270.
    // As the folder check sets only minimums, this total is what catches surplus files.
    EXPECT_EQ(voices, 2 * 9 * (3 * 2 + 9));
}

// The game's own reader lists the same voices from the installation folder
// (its working directory when it runs).
TEST(VoiceContent, TheGameFindsEveryVoice)
{
    CXmlDocument document;
    ASSERT_TRUE(Support::ParseContent("data/feedback.xml", document));
    // The game's reader resolves paths against the working directory, so it is switched just for
    // Read and restored before any check can end the test.
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(KV_GAME_DIR);
    Korvath::Game::CVoiceFeedback voices;
    voices.Read(document);
    std::filesystem::current_path(before);
    for (const int party : {0, 1}) {
        for (const std::string& unit : UnitTypesOfThePrototypes()) {
            for (const char* kind : FeedbackKinds) {
                const std::vector<std::string>* files = voices.GetFiles(party, unit, kind);
                // Must stop the test here, since the size is read through this pointer next.
                ASSERT_NE(files, nullptr) << party << " " << unit << " " << kind;
                const std::string k = kind;
                // Exact counts, unlike the minimums of the folder test: two for the three
                // alternating kinds, one for the rest.
                EXPECT_EQ(files->size(), k == "select" || k == "move" || k == "attack" ? 2u : 1u)
                    << party << " " << unit << " " << kind;
            }
        }
    }
}

} // namespace
