// Feeds arbitrary bytes as "settings.dvm" to the start-up's settings load:
// whatever the file holds, the game must come away with a 30-byte file of
// usable values that reads back as the same record.
#include "app/CSettings.h"
#include "app/SettingsStartup.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

std::string g_path;

void Check(bool condition, const char* what)
{
    // The message goes out before abort(), which ends the process so that the fuzzer keeps the
    // input that broke the rule.
    if (!condition) {
        std::fprintf(stderr, "settings fuzz: %s\n", what);
        std::abort();
    }
}

// Written as two comparisons that must both hold, so a NaN volume is unusable too: each comparison
// with NaN is false. Both ends count as usable, 0.0 and 1.0.
bool Usable(float volume)
{
    return volume >= 0.0f && volume <= 1.0f;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "kv-settings-fuzz";
    std::filesystem::create_directories(folder);
    g_path = (folder / "settings.dvm").string();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    {
        // The inner scope closes the stream, so the bytes are flushed before the settings load
        // opens the same path. Truncating drops the tail that a longer input of an earlier run
        // would leave.
        std::ofstream file(g_path, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    const std::vector<Os::SDisplayMode> modes{{1920, 1080, 32}, {1280, 1024, 32}};
    const auto settings = SettingsStartup::Load(g_path, modes, {2560, 1440, 32});
    Check(Usable(settings->musicVolume) && Usable(settings->effectsVolume) && Usable(settings->speechVolume),
          "volume out of range");
    Check(settings->campaignProgress >= 1 && settings->campaignProgress <= CSettings::CampaignMissionLimit,
          "campaign progress out of range");
    Check(settings->tutorialProgress >= 1 && settings->tutorialProgress <= CSettings::TutorialMissionCount,
          "tutorial progress out of range");
    // A second CSettings reads what now lies on disk. Comparing both encodings covers every field
    // that Encode writes, without naming each one here.
    CSettings reread(g_path);
    Check(reread.Load() == CSettings::ELoadResult::Loaded, "written file does not load");
    Check(reread.Encode() == settings->Encode(), "written file differs from the record");
    return 0;
}
