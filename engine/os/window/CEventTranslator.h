// Turns SDL events into the window messages the game expects: raw input
// before each mouse message, key messages with set-1 scan codes, characters
// in Windows-1252, activation and close.
#pragma once

#include "engine/os/window/WindowMessages.h"

#include <vector>

union SDL_Event;

namespace Os {

// The window the messages go to, as the translator needs to see it.
struct STranslationTarget {
    HWND window = nullptr;
    bool fullScreen = false;
    bool activationReported = false; // updated by focus events
};

class CEventTranslator {
public:
    // Appends the messages of one event (none for events the game ignores).
    void Translate(const SDL_Event& event, STranslationTarget& target, std::vector<SMessage>& out);

private:
    void TranslateMotion(const SDL_Event& event, HWND window, std::vector<SMessage>& out);
    void TranslateButton(const SDL_Event& event, HWND window, std::vector<SMessage>& out);
    void TranslateWheel(const SDL_Event& event, HWND window, std::vector<SMessage>& out) const;
    void TranslateKey(const SDL_Event& event, const STranslationTarget& target, std::vector<SMessage>& out);
    void TranslateText(const SDL_Event& event, HWND window, std::vector<SMessage>& out) const;
    void TranslateWindowEvent(const SDL_Event& event, STranslationTarget& target, std::vector<SMessage>& out) const;
    WPARAM MouseFlags() const;

    LPARAM m_lastKeyDown = 1; // characters carry the long parameter of the last key-down
    WPARAM m_buttons = 0;     // MK_ flags of the buttons held
    unsigned m_modifiers = 0; // SDL's modifier state of the last key event
};

} // namespace Os
