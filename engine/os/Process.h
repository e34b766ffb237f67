// The process itself: its scheduling priority and replacing it by a fresh
// start of a program.
#pragma once

#include <string>
#include <vector>

namespace Os {

// The path under which the running program can always start itself again,
// whatever name or folder it was started with.
inline constexpr const char* OwnProgramPath = "/proc/self/exe";

// Asks for a higher scheduling priority. False when the system refuses
// (an ordinary user may not raise it); the game runs on either way.
bool RaiseProcessPriority();

// Replaces the process by the program with the arguments (argv[0] first),
// in the current working folder. Returns only on failure, with false.
bool ReplaceProcess(const std::string& program, const std::vector<std::string>& arguments);

} // namespace Os
