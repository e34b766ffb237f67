// The settings at start-up: read or made, settled against the display modes
// and written back at once; and the one seeding of the random numbers.
#pragma once

#include "app/CSettings.h"
#include "engine/os/window/SDisplayConfig.h"

#include <memory>
#include <string>
#include <vector>

namespace SettingsStartup {

// Test-only: a decimal seed that replaces the clock's, so end-to-end runs
// repeat (documented beside KV_HEADLESS).
inline constexpr const char* SeedVariable = "KV_SEED";

// A file that is missing, unreadable or damaged gives the defaults and one
// line on standard error; the result is written back whichever way it came.
std::unique_ptr<CSettings> Load(const std::string& path, const std::vector<Os::SDisplayMode>& accepted,
                                const Os::SDisplayMode& desktop);

// KV_SEED when it holds a number, else the calendar time in seconds.
unsigned StartSeed();

} // namespace SettingsStartup
