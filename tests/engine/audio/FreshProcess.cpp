#include "FreshProcess.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>

namespace AudioTest {

namespace {

// The parent sees only the child's standard error and exit code, so the
// child collects its own failures and writes them there.
[[noreturn]] void RunAndExit(const std::function<void()>& body)
{
    ::testing::TestPartResultArray results;
    {
        const ::testing::ScopedFakeTestPartResultReporter reporter(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ALL_THREADS, &results);
        body();
    }
    bool failed = false;
    for (int i = 0; i < results.size(); ++i) {
        const ::testing::TestPartResult& result = results.GetTestPartResult(i);
        if (result.failed()) {
            std::cerr << result.file_name() << ":" << result.line_number() << ": " << result.summary() << "\n";
            failed = true;
        }
    }
    std::exit(failed ? 1 : 0);
}

} // namespace

void RunInFreshProcess(const std::function<void()>& body)
{
    // "threadsafe" runs the test again in a newly started program, where
    // OpenAL has read nothing yet (a forked child would share its state).
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(RunAndExit(body), ::testing::ExitedWithCode(0), "");
}

} // namespace AudioTest
