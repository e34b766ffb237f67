// The command-line switches "/install" and "/uninstall", which hand the game
// definition to the system's install helper library instead of starting.
#pragma once

#include <optional>

namespace InstallSwitches {

inline constexpr const char* HelperLibrary = "GameuxInstallHelper.dll";

// With exactly one argument "/install" or "/uninstall" (case-sensitive):
// the exit code, -1 (with one line on standard error) when the helper
// library is missing. Nothing for every other command line.
std::optional<int> Run(int argc, char** argv);

} // namespace InstallSwitches
