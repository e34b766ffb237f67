// Window messages as the game's code knows them: Windows' message numbers,
// pointer-sized parameters (messages carry window pointers) and the helpers
// that pack positions into the long parameter.
#pragma once

#include <cstdint>

namespace Os {

class CWindow;

using HWND = CWindow*; // opaque to callers; null means no window
using UINT = uint32_t;
using WPARAM = uintptr_t;
using LPARAM = intptr_t;
using LRESULT = intptr_t;

using WindowProcedure = LRESULT (*)(HWND window, UINT message, WPARAM word, LPARAM value);

struct SPoint {
    int x = 0;
    int y = 0;
};

struct SMessage {
    HWND window = nullptr;
    UINT message = 0;
    WPARAM word = 0;
    LPARAM value = 0;
};

// Made by the window layer.
inline constexpr UINT WM_CLOSE = 0x10;
inline constexpr UINT WM_QUIT = 0x12;
inline constexpr UINT WM_ACTIVATEAPP = 0x1C;
inline constexpr UINT WM_SETCURSOR = 0x20;
inline constexpr UINT WM_INPUT = 0xFF;
inline constexpr UINT WM_KEYDOWN = 0x100;
inline constexpr UINT WM_KEYUP = 0x101;
inline constexpr UINT WM_CHAR = 0x102;
inline constexpr UINT WM_SYSKEYDOWN = 0x104;
inline constexpr UINT WM_SYSKEYUP = 0x105;
inline constexpr UINT WM_MOUSEMOVE = 0x200;
inline constexpr UINT WM_LBUTTONDOWN = 0x201;
inline constexpr UINT WM_LBUTTONUP = 0x202;
inline constexpr UINT WM_RBUTTONDOWN = 0x204;
inline constexpr UINT WM_RBUTTONUP = 0x205;
// Never made here; named because the game's code handles them.
inline constexpr UINT WM_LBUTTONDBLCLK = 0x203;
inline constexpr UINT WM_MOUSEWHEEL = 0x20A;
inline constexpr UINT WM_POWERBROADCAST = 0x218;
// The application's own codes start here.
inline constexpr UINT WM_APP = 0x8000;

// WM_SETCURSOR's long parameter: the pointer is over the client area, moving.
inline constexpr LPARAM SetCursorOverClient = 1 | (static_cast<LPARAM>(WM_MOUSEMOVE) << 16);

// Modifier flags in the word parameter of mouse messages.
inline constexpr WPARAM MK_LBUTTON = 0x1;
inline constexpr WPARAM MK_RBUTTON = 0x2;
inline constexpr WPARAM MK_SHIFT = 0x4;
inline constexpr WPARAM MK_CONTROL = 0x8;
inline constexpr WPARAM MK_MBUTTON = 0x10;

// The x and y of a mouse message, zero-extended like Windows' 32-bit value.
constexpr LPARAM MakeLParam(unsigned low, unsigned high)
{
    return static_cast<LPARAM>((low & 0xFFFFu) | ((high & 0xFFFFu) << 16));
}

constexpr unsigned LoWord(uintptr_t value)
{
    return static_cast<unsigned>(value & 0xFFFFu);
}

constexpr unsigned HiWord(uintptr_t value)
{
    return static_cast<unsigned>((value >> 16) & 0xFFFFu);
}

} // namespace Os
