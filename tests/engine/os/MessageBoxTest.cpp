#include "engine/os/MessageBox.h"

#include <gtest/gtest.h>

namespace {

TEST(MessageBox, HeadlessRunsOnlyWriteToStandardError)
{
    // The test environment sets KV_HEADLESS, so no box may ever appear.
    ASSERT_FALSE(Os::IsInteractiveRun());
    testing::internal::CaptureStderr();
    Os::ShowMessageBox("ERROR", "Window Creation Error.");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "ERROR: Window Creation Error.\n");
}

} // namespace
