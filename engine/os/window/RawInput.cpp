/*
 * Stores mouse records in a fixed ring and finds them again by an ever-growing handle. The handle
 * modulo the slot count picks the slot, and the handle kept inside proves that the record is still
 * the one asked for.
 */
#include "engine/os/window/RawInput.h"

#include <array>
#include <cstring>

namespace Os {
namespace {

// Enough slots that the GUI and the window procedure read each record long
// before the ring comes round.
constexpr size_t SlotCount = 64;

struct SSlot {
    LPARAM handle = 0; // 0 = never used
    SRawInput record;
    SPoint cursor;
};

std::array<SSlot, SlotCount> slots;
LPARAM lastHandle = 0;

const SSlot* Find(LPARAM handle)
{
    // Zero marks an unused slot, so without this test handle 0 would match slot 0 before its first
    // use.
    if (handle <= 0) {
        return nullptr;
    }
    const SSlot& slot = slots[static_cast<size_t>(handle) % SlotCount];
    // Handle 65 reuses slot 1 of handle 1; looking up 1 then finds 65 and fails.
    return slot.handle == handle ? &slot : nullptr;
}

} // namespace

LPARAM StoreRawInput(const SRawMouse& mouse, SPoint cursor)
{
    ++lastHandle;
    SSlot& slot = slots[static_cast<size_t>(lastHandle) % SlotCount];
    slot.handle = lastHandle;
    slot.record = SRawInput{};
    slot.record.mouse = mouse;
    slot.cursor = cursor;
    return lastHandle;
}

UINT GetRawInputData(LPARAM handle, UINT command, SRawInput* data, UINT* size, UINT)
{
    constexpr UINT failure = static_cast<UINT>(-1);
    const SSlot* slot = Find(handle);
    if (!slot || command != RID_INPUT || !size) {
        return failure;
    }
    // A null buffer is a size query, so the incoming size is not checked.
    if (!data) {
        *size = sizeof(SRawInput);
        return 0;
    }
    if (*size < sizeof(SRawInput)) {
        return failure;
    }
    std::memcpy(data, &slot->record, sizeof(SRawInput));
    return sizeof(SRawInput);
}

bool RawInputCursor(LPARAM handle, SPoint& cursor)
{
    const SSlot* slot = Find(handle);
    if (!slot) {
        return false;
    }
    cursor = slot->cursor;
    return true;
}

} // namespace Os
