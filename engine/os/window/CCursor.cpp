/*
 * Turns a cursor file into an SDL cursor and shows it. Load goes from path to bytes to decoded
 * RGBA and hands the image to FromImage, which also serves callers that already have pixels; a
 * failure at any of these steps gives null. A CCursor owns its SDL_Cursor and frees it when
 * destroyed, and SDL goes back to its default cursor if that one was showing.
 */
#include "engine/os/window/CCursor.h"

#include "engine/os/Files.h"

#include <SDL.h>
#include <fstream>
#include <iterator>

namespace Os {
namespace {

// Far above any real cursor; a bigger file is not one.
constexpr std::streamoff MaximumFileBytes = 4 * 1024 * 1024;

std::vector<uint8_t> ReadWholeFile(const std::string& path)
{
    // Opening at the end makes tellg return the file's size, so the seek back to 0 must come
    // before the read.
    std::ifstream stream(path, std::ios::binary | std::ios::ate);
    if (!stream) {
        return {};
    }
    const std::streamoff size = stream.tellg();
    if (size <= 0 || size > MaximumFileBytes) {
        return {};
    }
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    stream.seekg(0);
    if (!stream.read(reinterpret_cast<char*>(bytes.data()), size)) {
        return {};
    }
    return bytes;
}

} // namespace

std::unique_ptr<CCursor> CCursor::FromImage(const SCursorImage& image)
{
    // SDL only reads the pixels while it makes the cursor.
    void* pixels = const_cast<uint8_t*>(image.rgba.data());
    // The rows are tightly packed, so the pitch is width * 4: 128 bytes for a row of 32 pixels.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels, image.width, image.height, 32, image.width * 4,
                                                              SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        return nullptr;
    }
    SDL_Cursor* cursor = SDL_CreateColorCursor(surface, image.hotX, image.hotY);
    SDL_FreeSurface(surface);
    if (!cursor) {
        return nullptr;
    }
    return std::unique_ptr<CCursor>(new CCursor(cursor));
}

std::unique_ptr<CCursor> CCursor::Load(const std::string& path, CursorPngDecoder png)
{
    if (!IsRegularFile(path)) {
        return nullptr;
    }
    const std::vector<uint8_t> bytes = ReadWholeFile(path);
    const std::optional<SCursorImage> image = DecodeCursorFile(bytes, png);
    return image ? FromImage(*image) : nullptr;
}

CCursor::~CCursor()
{
    SDL_FreeCursor(m_cursor);
}

void SetCursor(const CCursor* cursor)
{
    if (cursor) {
        SDL_SetCursor(cursor->m_cursor);
    }
}

void ShowCursor(bool show)
{
    SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE);
}

} // namespace Os
