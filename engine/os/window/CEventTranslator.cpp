/*
 * Translates one SDL event at a time into zero or more window messages, appended to the caller's
 * list in the order the game has to see them. Translate picks a handler by event type. The
 * handlers share little state: key events leave behind the modifiers that mouse messages report
 * and the long parameter that later characters carry, and button events keep the set of held
 * buttons. Events must therefore arrive in SDL's order, or flags and characters go out with stale
 * values.
 */
#include "engine/os/window/CEventTranslator.h"

#include "engine/os/TextEncoding.h"
#include "engine/os/window/KeyCodes.h"
#include "engine/os/window/RawInput.h"

#include <SDL.h>

namespace Os {
namespace {

// One mouse button in its three forms: SDL's number, the raw input flags and the ordinary messages
// with their MK_ flag.
struct SButtonMapping {
    uint8_t sdlButton;
    uint16_t downFlag;
    uint16_t upFlag;
    UINT downMessage; // 0 = no ordinary message
    UINT upMessage;
    WPARAM modifier;
};

// The middle button has no ordinary message, but its flag still shows in the messages of the
// others. The X buttons have a modifier of 0, so they reach the game as raw input alone.
constexpr SButtonMapping buttons[] = {
    {SDL_BUTTON_LEFT, RI_MOUSE_LEFT_DOWN, RI_MOUSE_LEFT_UP, WM_LBUTTONDOWN, WM_LBUTTONUP, MK_LBUTTON},
    {SDL_BUTTON_RIGHT, RI_MOUSE_RIGHT_DOWN, RI_MOUSE_RIGHT_UP, WM_RBUTTONDOWN, WM_RBUTTONUP, MK_RBUTTON},
    {SDL_BUTTON_MIDDLE, RI_MOUSE_MIDDLE_DOWN, RI_MOUSE_MIDDLE_UP, 0, 0, MK_MBUTTON},
    {SDL_BUTTON_X1, RI_MOUSE_BUTTON_4_DOWN, RI_MOUSE_BUTTON_4_UP, 0, 0, 0},
    {SDL_BUTTON_X2, RI_MOUSE_BUTTON_5_DOWN, RI_MOUSE_BUTTON_5_UP, 0, 0, 0},
};

// Characters Windows makes from keys for which SDL sends no text.
std::optional<uint8_t> ControlCharacterOf(SDL_Scancode key)
{
    switch (key) {
    case SDL_SCANCODE_BACKSPACE: return 8;
    case SDL_SCANCODE_TAB: return 9;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER: return 13;
    case SDL_SCANCODE_ESCAPE: return 27;
    default: return std::nullopt;
    }
}

void AppendRawInput(HWND window, const SRawMouse& mouse, SPoint cursor, std::vector<SMessage>& out)
{
    // WM_INPUT holds no mouse data itself: its long parameter is what StoreRawInput returns for
    // this report and cursor position.
    out.push_back({window, WM_INPUT, 0, StoreRawInput(mouse, cursor)});
}

LPARAM KeyValue(const SKeyCode& code, bool altHeld, bool repeat, bool up)
{
    // The layout is that of a Windows key message: repeat count 1 in the low word, scan code from
    // bit 16, then the flags. Scan code 0x1E gives 0x001E0001 on the first press, 0x401E0001 on a
    // repeat and 0xC01E0001 on release, where bits 30 and 31 are both set.
    uint32_t value = 1u | (static_cast<uint32_t>(code.scanCode) << 16);
    if (code.extended) {
        value |= 1u << 24;
    }
    if (altHeld) {
        value |= 1u << 29;
    }
    if (repeat || up) {
        value |= 1u << 30;
    }
    if (up) {
        value |= 1u << 31;
    }
    return static_cast<LPARAM>(value);
}

} // namespace

void CEventTranslator::Translate(const SDL_Event& event, STranslationTarget& target, std::vector<SMessage>& out)
{
    switch (event.type) {
    case SDL_MOUSEMOTION: TranslateMotion(event, target.window, out); break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: TranslateButton(event, target.window, out); break;
    case SDL_MOUSEWHEEL: TranslateWheel(event, target.window, out); break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: TranslateKey(event, target, out); break;
    case SDL_TEXTINPUT: TranslateText(event, target.window, out); break;
    case SDL_WINDOWEVENT: TranslateWindowEvent(event, target, out); break;
    case SDL_QUIT: out.push_back({target.window, WM_CLOSE, 0, 0}); break;
    default: break;
    }
}

WPARAM CEventTranslator::MouseFlags() const
{
    // Mouse events bring no modifier state, so Shift and Ctrl come from the last key event.
    WPARAM flags = m_buttons;
    if (m_modifiers & KMOD_SHIFT) {
        flags |= MK_SHIFT;
    }
    if (m_modifiers & KMOD_CTRL) {
        flags |= MK_CONTROL;
    }
    return flags;
}

void CEventTranslator::TranslateMotion(const SDL_Event& event, HWND window, std::vector<SMessage>& out)
{
    const SDL_MouseMotionEvent& motion = event.motion;
    SRawMouse mouse;
    mouse.lastX = motion.xrel;
    mouse.lastY = motion.yrel;
    AppendRawInput(window, mouse, {motion.x, motion.y}, out);
    out.push_back({window, WM_MOUSEMOVE, MouseFlags(), MakeLParam(motion.x, motion.y)});
}

// A double click is just another click: the game never asks for them.
void CEventTranslator::TranslateButton(const SDL_Event& event, HWND window, std::vector<SMessage>& out)
{
    const SDL_MouseButtonEvent& button = event.button;
    const bool down = event.type == SDL_MOUSEBUTTONDOWN;
    for (const SButtonMapping& mapping : buttons) {
        if (mapping.sdlButton != button.button) {
            continue;
        }
        // The held buttons change before the message is built, so a down message includes its own
        // button's flag and an up message no longer does.
        if (down) {
            m_buttons |= mapping.modifier;
        } else {
            m_buttons &= ~mapping.modifier;
        }
        SRawMouse mouse;
        mouse.buttonFlags = down ? mapping.downFlag : mapping.upFlag;
        AppendRawInput(window, mouse, {button.x, button.y}, out);
        const UINT message = down ? mapping.downMessage : mapping.upMessage;
        if (message != 0) {
            out.push_back({window, message, MouseFlags(), MakeLParam(button.x, button.y)});
        }
        return;
    }
}

void CEventTranslator::TranslateWheel(const SDL_Event& event, HWND window, std::vector<SMessage>& out) const
{
    const SDL_MouseWheelEvent& wheel = event.wheel;
    int notches = wheel.y;
    if (wheel.direction == SDL_MOUSEWHEEL_FLIPPED) {
        notches = -notches;
    }
    SRawMouse mouse;
    mouse.buttonFlags = RI_MOUSE_WHEEL;
    // Windows counts 120 per notch, as a signed value in an unsigned field: one notch down is
    // -120, stored as 65416.
    mouse.buttonData = static_cast<uint16_t>(static_cast<int16_t>(notches * 120));
    AppendRawInput(window, mouse, {wheel.mouseX, wheel.mouseY}, out);
}

void CEventTranslator::TranslateKey(const SDL_Event& event, const STranslationTarget& target,
                                    std::vector<SMessage>& out)
{
    const SDL_KeyboardEvent& key = event.key;
    // Stored before the early return below, so that a key without a Windows code still updates the
    // modifiers for mouse messages.
    m_modifiers = key.keysym.mod;
    const std::optional<SKeyCode> code = KeyCodeOf(key.keysym.scancode);
    if (!code) {
        return;
    }
    const bool up = event.type == SDL_KEYUP;
    const bool alt = (m_modifiers & KMOD_ALT) != 0;
    const bool ctrl = (m_modifiers & KMOD_CTRL) != 0;
    const bool altKey = key.keysym.scancode == SDL_SCANCODE_LALT || key.keysym.scancode == SDL_SCANCODE_RALT;
    // Alt makes a key a system key, but Ctrl with Alt does not. The Alt keys are tested by
    // themselves because the modifier state may already lack Alt when the key is released; F10 is
    // a system key even alone.
    const bool system = (alt && !ctrl) || altKey || key.keysym.scancode == SDL_SCANCODE_F10;
    const bool windowsKey = code->virtualKey == VK_LWIN || code->virtualKey == VK_RWIN;
    // What Windows' low-level keyboard hook swallowed in full screen.
    if (!system && windowsKey && target.fullScreen && target.activationReported) {
        return;
    }
    const LPARAM value = KeyValue(*code, alt, key.repeat != 0, up);
    const UINT message = system ? (up ? WM_SYSKEYUP : WM_SYSKEYDOWN) : (up ? WM_KEYUP : WM_KEYDOWN);
    out.push_back({target.window, message, code->virtualKey, value});
    if (up) {
        return;
    }
    // Kept for TranslateText, as the text of a key press arrives in a later event.
    m_lastKeyDown = value;
    // With Alt or Ctrl held, these keys give no character here.
    if (alt || ctrl) {
        return;
    }
    if (const std::optional<uint8_t> character = ControlCharacterOf(key.keysym.scancode)) {
        out.push_back({target.window, WM_CHAR, *character, value});
    }
}

void CEventTranslator::TranslateText(const SDL_Event& event, HWND window, std::vector<SMessage>& out) const
{
    // One text event can hold several characters, and each becomes its own WM_CHAR. A code point
    // without a Windows-1252 equivalent is dropped.
    for (char32_t codePoint : DecodeUtf8(event.text.text)) {
        if (const std::optional<uint8_t> character = Windows1252FromCodePoint(codePoint)) {
            out.push_back({window, WM_CHAR, *character, m_lastKeyDown});
        }
    }
}

void CEventTranslator::TranslateWindowEvent(const SDL_Event& event, STranslationTarget& target,
                                            std::vector<SMessage>& out) const
{
    switch (event.window.event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        // The flag makes gains and losses alternate: a focus gain after an activation that was
        // already reported adds nothing, and neither does a loss without one.
        if (!target.activationReported) {
            target.activationReported = true;
            out.push_back({target.window, WM_ACTIVATEAPP, 1, 0});
            out.push_back({target.window, WM_SETCURSOR, reinterpret_cast<WPARAM>(target.window), SetCursorOverClient});
        }
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        if (target.activationReported) {
            target.activationReported = false;
            out.push_back({target.window, WM_ACTIVATEAPP, 0, 0});
        }
        break;
    case SDL_WINDOWEVENT_ENTER:
        out.push_back({target.window, WM_SETCURSOR, reinterpret_cast<WPARAM>(target.window), SetCursorOverClient});
        break;
    case SDL_WINDOWEVENT_CLOSE: out.push_back({target.window, WM_CLOSE, 0, 0}); break;
    default: break;
    }
}

} // namespace Os
