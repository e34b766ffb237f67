// The mouse pointer's picture as SDL shows it, loaded from a cursor file.
#pragma once

#include "engine/os/window/CursorFile.h"

#include <memory>
#include <string>

struct SDL_Cursor;

namespace Os {

class CCursor {
public:
    // Null when the image cannot become a cursor (the offscreen and dummy
    // drivers have none).
    static std::unique_ptr<CCursor> FromImage(const SCursorImage& image);
    // Null for a missing or damaged file (Windows' LoadCursorFromFile).
    static std::unique_ptr<CCursor> Load(const std::string& path, CursorPngDecoder png);

    ~CCursor();
    CCursor(const CCursor&) = delete;
    CCursor& operator=(const CCursor&) = delete;

private:
    explicit CCursor(SDL_Cursor* cursor)
        : m_cursor(cursor)
    {}
    friend void SetCursor(const CCursor* cursor);

    SDL_Cursor* m_cursor;
};

// Shows the cursor's picture; with null SDL's arrow stays.
void SetCursor(const CCursor* cursor);

void ShowCursor(bool show);

} // namespace Os
