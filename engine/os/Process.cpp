/*
 * Acts on the calling process through setpriority and execv.
 */
#include "engine/os/Process.h"

#include <sys/resource.h>
#include <unistd.h>

namespace Os {
namespace {

// Windows' high priority class, as a nice value.
constexpr int HighPriorityNice = -10;

} // namespace

bool RaiseProcessPriority()
{
    return setpriority(PRIO_PROCESS, 0, HighPriorityNice) == 0;
}

bool ReplaceProcess(const std::string& program, const std::vector<std::string>& arguments)
{
    // execv wants a null-terminated pointer array; the pointers borrow the texts of arguments,
    // which must stay unchanged until the call.
    std::vector<char*> argv;
    argv.reserve(arguments.size() + 1);
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    // Reached only when execv failed, since a successful one does not return.
    return false;
}

} // namespace Os
