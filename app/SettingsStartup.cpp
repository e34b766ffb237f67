/*
 * Brings the settings into a usable state at start-up and picks the random seed. Load reads the
 * file or falls back to defaults, lets the display mode rules decide the size, and saves the
 * result.
 */
#include "app/SettingsStartup.h"

#include "app/DisplayModeRules.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace SettingsStartup {
namespace {

const char* ProblemOf(CSettings::ELoadResult result)
{
    switch (result) {
    case CSettings::ELoadResult::Missing: return "nicht vorhanden";
    case CSettings::ELoadResult::Unreadable: return "nicht lesbar";
    case CSettings::ELoadResult::WrongSize: return "beschädigt (nicht 30 Bytes lang)";
    // A loaded file has no problem to name and ends in the empty text below.
    case CSettings::ELoadResult::Loaded: break;
    }
    return "";
}

} // namespace

std::unique_ptr<CSettings> Load(const std::string& path, const std::vector<Os::SDisplayMode>& accepted,
                                const Os::SDisplayMode& desktop)
{
    auto settings = std::make_unique<CSettings>(path);
    const CSettings::ELoadResult result = settings->Load();
    Os::SDisplayMode size;
    // A stored size is settled against the accepted modes and the desktop; without a readable file
    // the size is chosen from those two alone.
    if (result == CSettings::ELoadResult::Loaded) {
        settings->ClampLoaded(CSettings::CampaignMissionLimit);
        size = DisplayModeRules::SettleStored({settings->width, settings->height, 32}, accepted, desktop);
    } else {
        std::fprintf(stderr, "Einstellungen %s: %s, Standardwerte werden geschrieben\n", path.c_str(),
                     ProblemOf(result));
        settings->MakeDefaults();
        size = DisplayModeRules::ChooseDefault(accepted, desktop);
    }
    settings->width = size.width;
    settings->height = size.height;
    // A failed write is only reported: the settings are returned and hold for this run.
    if (!settings->Save()) {
        std::fprintf(stderr, "Einstellungen %s: konnten nicht geschrieben werden\n", path.c_str());
    }
    return settings;
}

unsigned StartSeed()
{
    if (const char* text = std::getenv(SeedVariable)) {
        unsigned seed = 0;
        const char* end = text + std::strlen(text);
        const auto [stop, error] = std::from_chars(text, end, seed);
        // The whole text must be a number that fits: "42" gives 42, while "42x", "-1", an empty
        // text or a value too large for unsigned falls through to the clock.
        if (error == std::errc() && stop == end && stop != text) {
            return seed;
        }
    }
    return static_cast<unsigned>(std::time(nullptr));
}

} // namespace SettingsStartup
