/*
 * Checks that a fixed clock replaces the tick counter while it lives, and that the real counter is
 * read again afterwards.
 */
#include "engine/os/Ticks.h"

#include "tests/support/CFixedClock.h"

#include <gtest/gtest.h>

namespace {

TEST(Ticks, InstalledClockIsReadUntilRemoved)
{
    {
        Support::CFixedClock clock(0xFFFFFFF0u);
        EXPECT_EQ(Os::GetTickCount(), 0xFFFFFFF0u);
        clock.Advance(0x20);
        EXPECT_EQ(Os::GetTickCount(), 0x10u); // wraps like the system counter
    }
    const uint32_t first = Os::GetTickCount();
    Os::Sleep(2);
    // The unsigned difference stays right even if the counter wraps between the two readings.
    EXPECT_GE(Os::GetTickCount() - first, 2u);
}

} // namespace
