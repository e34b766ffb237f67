// Raw mouse input records in Windows' shape. Each SDL mouse event leaves one
// record in a ring; the WM_INPUT message carries its handle, and the record
// can be read as often as wanted until the ring comes round again.
#pragma once

#include "engine/os/window/WindowMessages.h"

#include <cstdint>

namespace Os {

inline constexpr UINT RID_INPUT = 0x10000003;
inline constexpr uint32_t RIM_TYPEMOUSE = 0;

// Button flags of a raw mouse record.
inline constexpr uint16_t RI_MOUSE_LEFT_DOWN = 0x1;
inline constexpr uint16_t RI_MOUSE_LEFT_UP = 0x2;
inline constexpr uint16_t RI_MOUSE_RIGHT_DOWN = 0x4;
inline constexpr uint16_t RI_MOUSE_RIGHT_UP = 0x8;
inline constexpr uint16_t RI_MOUSE_MIDDLE_DOWN = 0x10;
inline constexpr uint16_t RI_MOUSE_MIDDLE_UP = 0x20;
inline constexpr uint16_t RI_MOUSE_BUTTON_4_DOWN = 0x40;
inline constexpr uint16_t RI_MOUSE_BUTTON_4_UP = 0x80;
inline constexpr uint16_t RI_MOUSE_BUTTON_5_DOWN = 0x100;
inline constexpr uint16_t RI_MOUSE_BUTTON_5_UP = 0x200;
inline constexpr uint16_t RI_MOUSE_WHEEL = 0x400;

struct SRawMouse {
    uint16_t flags = 0;       // always 0: relative motion
    uint16_t buttonFlags = 0; // RI_MOUSE_...
    uint16_t buttonData = 0;  // the wheel delta as a signed 16-bit value
    int32_t lastX = 0;        // relative motion
    int32_t lastY = 0;
};

struct SRawInput {
    uint32_t type = RIM_TYPEMOUSE;
    uint32_t size = sizeof(SRawInput);
    SRawMouse mouse;
};

// Keeps a record with the client position of the pointer at its event and
// returns the handle that WM_INPUT carries in its long parameter.
LPARAM StoreRawInput(const SRawMouse& mouse, SPoint cursor);

// Windows' GetRawInputData for RID_INPUT: with no buffer, writes the size
// and returns 0; with a buffer of at least that size, copies the record and
// returns its size. (UINT)-1 for an unknown handle, another command or a
// short buffer. The header size argument is ignored.
UINT GetRawInputData(LPARAM handle, UINT command, SRawInput* data, UINT* size, UINT headerSize);

// The pointer's client position stored with a record, for the cursor that
// GetCursorPos reports. False for an unknown handle.
bool RawInputCursor(LPARAM handle, SPoint& cursor);

} // namespace Os
