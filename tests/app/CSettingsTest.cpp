// The settings file: its exact bytes, damaged files, unusable values and a
// write that cannot happen.
#include "app/CSettings.h"
#include "app/SettingsStartup.h"
#include "tests/support/CTempFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

namespace {

// Checks the settings on their way to disk and back: the encoded bytes, the startup load with its
// fallbacks, the mending of unusable values and a save that fails. The file tests work in a
// temporary folder and change single bytes of DefaultBytes, whose length is passed explicitly
// because the text holds zero bytes that would end a plain C string. SettingsStartup::Load also
// gets the accepted modes and the desktop's size, which decide whether a stored size may stay. The
// clamping and switch tests need no file, and the seed comes from an environment variable.
const std::string DefaultBytes("\x29\x5C\x8F\x3E\x00\x00\x80\x3F\x3D\x0A\xD7\x3E\x38\x04\x00\x00"
                               "\x80\x07\x00\x00\x01\x00\x00\x00\x01\x00\x00\x00\x01\x01",
                               30);

const std::vector<Os::SDisplayMode> FullHd{{1920, 1080, 32}};
// Differs from the only accepted mode, so a test can tell which of the two sizes was taken.
const Os::SDisplayMode Desktop{2560, 1440, 32};

CSettings LoadedFrom(const std::string& bytes)
{
    CSettings settings;
    // EXPECT is used because gtest's ASSERT macros return without a value and do not compile in a
    // function that returns one.
    EXPECT_TRUE(settings.Decode(bytes));
    return settings;
}

TEST(CSettingsTest, FirstStartWritesTheThirtyDefaultBytes)
{
    Support::CTempFolder folder;
    const auto settings = SettingsStartup::Load(folder / "settings.dvm", FullHd, Desktop);
    EXPECT_EQ(folder.ReadFile("settings.dvm"), DefaultBytes);
    EXPECT_FLOAT_EQ(settings->musicVolume, 0.42f);
    EXPECT_EQ(settings->width, 1920);
    EXPECT_EQ(settings->height, 1080);
    // Nothing of the write is left beside the file.
    EXPECT_FALSE(std::filesystem::exists(folder / ".settings.dvm.writing"));
}

TEST(CSettingsTest, LoadedFileIsWrittenBackByteForByte)
{
    Support::CTempFolder folder;
    // The changed values differ from the defaults, so a load that fell back to them would show.
    std::string bytes = DefaultBytes;
    bytes[20] = 2;   // campaign progress
    bytes[24] = 3;   // tutorial progress
    bytes[28] = 0;   // track enemy off
    bytes[0] = 0x0A; // another effects volume
    folder.WriteFile("settings.dvm", bytes);
    const auto settings = SettingsStartup::Load(folder / "settings.dvm", FullHd, Desktop);
    EXPECT_EQ(settings->campaignProgress, 2);
    EXPECT_EQ(settings->tutorialProgress, 3);
    EXPECT_FALSE(settings->trackEnemy);
    EXPECT_EQ(folder.ReadFile("settings.dvm"), bytes);
    // The same round trip without a file, through Decode and Encode alone.
    EXPECT_EQ(LoadedFrom(bytes).Encode(), bytes);
}

// A file of any other size than 30 bytes is damaged: defaults, written back.
class CSettingsDamagedTest : public testing::TestWithParam<std::size_t> {};

TEST_P(CSettingsDamagedTest, GivesTheDefaults)
{
    Support::CTempFolder folder;
    std::string bytes = DefaultBytes;
    // Set before the resize, since an empty string has no byte 20. A progress of 5 that got
    // through would differ from the default of 1.
    bytes[20] = 5;
    // Size 0 empties the file, 29 cuts off the last byte and 31 appends one filler byte.
    bytes.resize(GetParam(), '\x07');
    folder.WriteFile("settings.dvm", bytes);
    testing::internal::CaptureStderr();
    const auto settings = SettingsStartup::Load(folder / "settings.dvm", FullHd, Desktop);
    const std::string message = testing::internal::GetCapturedStderr();
    EXPECT_EQ(settings->campaignProgress, 1);
    EXPECT_EQ(folder.ReadFile("settings.dvm"), DefaultBytes);
    EXPECT_NE(message.find("settings.dvm"), std::string::npos);
    // One line break means one line of message for the damaged file, not several.
    EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1);
    EXPECT_FALSE(std::filesystem::exists(folder / "settings.dvm.bad"));
}

INSTANTIATE_TEST_SUITE_P(Sizes, CSettingsDamagedTest, testing::Values(0u, 29u, 31u),
                         [](const testing::TestParamInfo<std::size_t>& info) {
                             // The suffix must be unique and made of letters, digits or
                             // underscores; size 29 gives Bytes29.
                             return "Bytes" + std::to_string(info.param);
                         });

TEST(CSettingsTest, UnreadableFileGivesTheDefaults)
{
    Support::CTempFolder folder;
    // A folder in the file's place cannot be read as the file.
    std::filesystem::create_directory(folder / "settings.dvm");
    // Load is called on the object itself because its result tells the reason.
    CSettings settings(folder / "settings.dvm");
    EXPECT_EQ(settings.Load(), CSettings::ELoadResult::Unreadable);
}

TEST(CSettingsTest, UnusableLoadedValuesAreMended)
{
    struct SCase {
        const char* name;
        float volume;
        int campaign;
        int tutorial;
        float expectVolume;
        int expectCampaign;
        int expectTutorial;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Progress is clamped to the range 1 to 3, the upper end being the argument of ClampLoaded, so
    // 0 becomes 1 and 99 becomes 3. A volume is not clamped but replaced: 7.5 gives the default
    // 0.42, not 1. NaN has its own case because it compares false with every limit, so a plain
    // test for too low or too high misses it.
    const SCase cases[] = {
        {"progress 0", 0.5f, 0, 0, 0.5f, 1, 1},        {"progress 99", 1.0f, 99, 99, 1.0f, 3, 3},
        {"volume 7.5", 7.5f, 2, 2, 0.42f, 2, 2},       {"volume NaN", nan, 3, 1, 0.42f, 3, 1},
        {"volume negative", -0.1f, 1, 1, 0.42f, 1, 1},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        CSettings settings;
        settings.musicVolume = c.volume;
        settings.campaignProgress = c.campaign;
        settings.tutorialProgress = c.tutorial;
        settings.ClampLoaded(3);
        EXPECT_FLOAT_EQ(settings.musicVolume, c.expectVolume);
        EXPECT_EQ(settings.campaignProgress, c.expectCampaign);
        EXPECT_EQ(settings.tutorialProgress, c.expectTutorial);
    }
}

TEST(CSettingsTest, SwitchesReadAsZeroOrOne)
{
    std::string bytes = DefaultBytes;
    bytes[28] = '\x02';
    bytes[29] = '\xFF';
    // Values other than 0 count as on, and Encode writes them as 1, which gives the default bytes
    // again.
    EXPECT_EQ(LoadedFrom(bytes).Encode(), DefaultBytes);
}

TEST(CSettingsTest, FailedWriteKeepsTheOldFile)
{
    Support::CTempFolder folder;
    std::string bytes = DefaultBytes;
    bytes[20] = 2;
    folder.WriteFile("settings.dvm", bytes);
    // A folder where the temporary file goes makes the write fail, also for root.
    std::filesystem::create_directory(folder / ".settings.dvm.writing");
    CSettings settings(folder / "settings.dvm");
    // The defaults differ from the file in byte 20, so a save that did get through would change
    // it.
    settings.MakeDefaults();
    EXPECT_FALSE(settings.Save());
    EXPECT_EQ(folder.ReadFile("settings.dvm"), bytes);
}

TEST(CSettingsTest, UnknownStoredSizeIsReplacedByTheDesktopAndWrittenBack)
{
    Support::CTempFolder folder;
    std::string bytes = DefaultBytes;
    // The low byte comes first: 0x0384 is 900 and 0x0640 is 1600, a size missing from FullHd.
    bytes[12] = '\x84'; // 900 high
    bytes[13] = '\x03';
    bytes[16] = '\x40'; // 1600 wide
    bytes[17] = '\x06';
    folder.WriteFile("settings.dvm", bytes);
    const auto settings = SettingsStartup::Load(folder / "settings.dvm", FullHd, Desktop);
    EXPECT_EQ(settings->width, 2560);
    // A second object reads the file again, which proves that the new size was saved and not only
    // held in memory.
    CSettings reread(folder / "settings.dvm");
    ASSERT_EQ(reread.Load(), CSettings::ELoadResult::Loaded);
    EXPECT_EQ(reread.width, 2560);
    EXPECT_EQ(reread.height, 1440);
}

TEST(CSettingsTest, SeedComesFromTheTestVariable)
{
    setenv(SettingsStartup::SeedVariable, "12345", 1);
    EXPECT_EQ(SettingsStartup::StartSeed(), 12345u);
    // The variable has to be read on each call and taken only as a whole number; a seed remembered
    // from the first call would fail here.
    setenv(SettingsStartup::SeedVariable, "12x", 1);
    EXPECT_NE(SettingsStartup::StartSeed(), 12345u);
    // The environment belongs to the whole process, so later tests must not find the variable.
    unsetenv(SettingsStartup::SeedVariable);
}

} // namespace
