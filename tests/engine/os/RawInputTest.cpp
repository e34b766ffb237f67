/*
 * Checks a store of raw mouse records that are read through handles, in the style of the Windows
 * call. Reading does not use a record up, and the cursor position stored with it can be fetched
 * separately. The store is bounded, so a handle stops working once enough newer records have come
 * in.
 */
#include "engine/os/window/RawInput.h"

#include <gtest/gtest.h>

namespace {

// With a null buffer the call only reports the size needed and returns 0. A failed call gives 0
// here, which no real record has.
Os::UINT SizeOf(Os::LPARAM handle)
{
    Os::UINT size = 0;
    return Os::GetRawInputData(handle, Os::RID_INPUT, nullptr, &size, 16) == 0 ? size : 0;
}

TEST(RawInput, ARecordReadsTheSameEveryTime)
{
    Os::SRawMouse mouse;
    mouse.buttonFlags = Os::RI_MOUSE_LEFT_DOWN;
    mouse.lastX = -4;
    const Os::LPARAM handle = Os::StoreRawInput(mouse, {10, 20});
    for (int read = 0; read < 3; ++read) {
        Os::UINT size = SizeOf(handle);
        ASSERT_EQ(size, sizeof(Os::SRawInput));
        Os::SRawInput raw;
        EXPECT_EQ(Os::GetRawInputData(handle, Os::RID_INPUT, &raw, &size, 16), sizeof(Os::SRawInput));
        EXPECT_EQ(raw.type, Os::RIM_TYPEMOUSE);
        EXPECT_EQ(raw.mouse.buttonFlags, Os::RI_MOUSE_LEFT_DOWN);
        EXPECT_EQ(raw.mouse.lastX, -4);
    }
    Os::SPoint cursor;
    ASSERT_TRUE(Os::RawInputCursor(handle, cursor));
    EXPECT_EQ(cursor.x, 10);
    EXPECT_EQ(cursor.y, 20);
}

TEST(RawInput, UnknownHandlesShortBuffersAndOldRecordsFail)
{
    constexpr Os::UINT failure = static_cast<Os::UINT>(-1);
    const Os::LPARAM first = Os::StoreRawInput({}, {});
    Os::UINT size = 0;
    EXPECT_EQ(Os::GetRawInputData(0, Os::RID_INPUT, nullptr, &size, 16), failure);
    // Nothing has been stored since first, so the next number names no record.
    EXPECT_EQ(Os::GetRawInputData(first + 1, Os::RID_INPUT, nullptr, &size, 16), failure);
    EXPECT_EQ(Os::GetRawInputData(first, 0x10000005, nullptr, &size, 16), failure);
    Os::SRawInput raw;
    // One byte less than a record needs, which is refused.
    size = sizeof(raw) - 1;
    EXPECT_EQ(Os::GetRawInputData(first, Os::RID_INPUT, &raw, &size, 16), failure);
    for (int more = 0; more < 64; ++more) {
        Os::StoreRawInput({}, {});
    }
    EXPECT_EQ(Os::GetRawInputData(first, Os::RID_INPUT, nullptr, &size, 16), failure); // overwritten
}

} // namespace
