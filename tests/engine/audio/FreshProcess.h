// Runs part of a test in a process of its own. OpenAL reads its driver
// settings once per process, so a test that needs other settings than the
// null device starts afresh.
#pragma once

#include <functional>

namespace AudioTest {

// The body's failures fail the calling test; so does a crash.
void RunInFreshProcess(const std::function<void()>& body);

} // namespace AudioTest
