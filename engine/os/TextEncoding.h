// Conversions between the game's texts (Windows-1252 bytes, wide strings of
// UTF-32) and the UTF-8 that SDL and the terminal speak.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Os {

// Code points that are not Unicode scalar values become U+FFFD.
std::string Utf8FromWide(std::wstring_view text);

std::string Utf8FromWindows1252(std::string_view text);

// The code points of UTF-8 text; malformed, overlong and surrogate sequences
// are skipped byte by byte, so the rest of the text survives.
std::vector<char32_t> DecodeUtf8(std::string_view text);

// The code point of a Windows-1252 byte; U+FFFD for the code page's gaps.
char32_t CodePointFromWindows1252(uint8_t byte);

// The Windows-1252 byte of a code point, or nothing when the code page has
// no such character (controls included).
std::optional<uint8_t> Windows1252FromCodePoint(char32_t codePoint);

} // namespace Os
