#include "FreshProcess.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>

namespace AudioTest {

namespace {

// The parent shows only the child's standard error, so failures go there too.
class CFailuresToStandardError : public ::testing::EmptyTestEventListener {
    void OnTestPartResult(const ::testing::TestPartResult& result) override
    {
        if (result.failed()) {
            std::cerr << result.file_name() << ":" << result.line_number() << ": " << result.summary() << "\n";
        }
    }
};

} // namespace

void RunInFreshProcess(const std::function<void()>& body)
{
    // "threadsafe" runs the test again in a newly started program, where
    // OpenAL has read nothing yet (a forked child would share its state).
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            ::testing::UnitTest::GetInstance()->listeners().Append(new CFailuresToStandardError);
            body();
            std::exit(::testing::Test::HasFailure() ? 1 : 0);
        },
        ::testing::ExitedWithCode(0), "");
}

} // namespace AudioTest
