/*
 * Converts text one code point at a time. Both UTF-8 writers feed AppendUtf8, which replaces what
 * it cannot encode, while DecodeUtf8 drops what ReadSequence rejects. The Windows-1252 functions
 * share one table for bytes 0x80 to 0x9F, read by index in one direction and searched in the
 * other.
 */
#include "engine/os/TextEncoding.h"

#include <array>

namespace Os {
namespace {

// The code points of bytes 0x80..0x9F; 0 where the code page has a gap.
constexpr std::array<char32_t, 32> highControls = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

void AppendUtf8(std::string& out, char32_t codePoint)
{
    // Surrogates and values past the Unicode range have no valid UTF-8 form, so they are replaced
    // before a length is chosen.
    if (codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) {
        codePoint = 0xFFFD;
    }
    if (codePoint < 0x80) {
        out += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        out += static_cast<char>(0xC0 | (codePoint >> 6));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        // U+20AC takes this branch and becomes E2 82 AC: the top 4 bits, then two groups of 6.
        out += static_cast<char>(0xE0 | (codePoint >> 12));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (codePoint >> 18));
        out += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
}

// The length of the sequence a lead byte starts and the bits it carries.
bool ReadLead(uint8_t lead, size_t& length, char32_t& value)
{
    // C0 and C1 could only start overlong forms and F5 upwards only values past 0x10FFFF, so
    // neither is a lead byte. Continuation bytes fall through to false too.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        value = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        value = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        value = lead & 0x07;
    } else {
        return false;
    }
    return true;
}

std::optional<char32_t> ReadSequence(std::string_view text, size_t at, size_t& length)
{
    const auto lead = static_cast<uint8_t>(text[at]);
    length = 1;
    if (lead < 0x80) {
        return lead;
    }
    char32_t value = 0;
    // The length is checked against the end of the text before any continuation byte is read.
    if (!ReadLead(lead, length, value) || at + length > text.size()) {
        return std::nullopt;
    }
    for (size_t index = 1; index < length; ++index) {
        const auto next = static_cast<uint8_t>(text[at + index]);
        if ((next & 0xC0) != 0x80) {
            return std::nullopt;
        }
        value = (value << 6) | (next & 0x3F);
    }
    // Indexed by sequence length, this is the smallest value that needs so many bytes. E0 80 80
    // decodes to 0, below 0x800, and is rejected as overlong.
    static constexpr std::array<char32_t, 5> smallest = {0, 0, 0x80, 0x800, 0x10000};
    if (value < smallest[length] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        return std::nullopt;
    }
    return value;
}

} // namespace

std::string Utf8FromWide(std::wstring_view text)
{
    std::string out;
    for (wchar_t character : text) {
        AppendUtf8(out, static_cast<char32_t>(character));
    }
    return out;
}

std::string Utf8FromWindows1252(std::string_view text)
{
    std::string out;
    for (char byte : text) {
        AppendUtf8(out, CodePointFromWindows1252(static_cast<uint8_t>(byte)));
    }
    return out;
}

std::vector<char32_t> DecodeUtf8(std::string_view text)
{
    std::vector<char32_t> codePoints;
    size_t at = 0;
    while (at < text.size()) {
        size_t length = 1;
        if (const std::optional<char32_t> value = ReadSequence(text, at, length)) {
            codePoints.push_back(*value);
            at += length;
        } else {
            // Moves on by one byte and not by length, which may already hold the claimed size. In
            // E2 82 41 the first two bytes are dropped one after the other and the 41 still yields
            // "A".
            ++at;
        }
    }
    return codePoints;
}

char32_t CodePointFromWindows1252(uint8_t byte)
{
    if (byte >= 0x80 && byte <= 0x9F) {
        // Byte 0x80 reads entry 0 and gives U+20AC; byte 0x81 hits a gap and gives U+FFFD.
        return highControls[byte - 0x80] != 0 ? highControls[byte - 0x80] : 0xFFFD;
    }
    return byte;
}

std::optional<uint8_t> Windows1252FromCodePoint(char32_t codePoint)
{
    if ((codePoint >= 0x20 && codePoint <= 0x7E) || (codePoint >= 0xA0 && codePoint <= 0xFF)) {
        return static_cast<uint8_t>(codePoint);
    }
    for (size_t index = 0; index < highControls.size(); ++index) {
        // Gaps are stored as 0, so without the first test code point 0 would match one and come
        // back as byte 0x81.
        if (highControls[index] != 0 && highControls[index] == codePoint) {
            return static_cast<uint8_t>(0x80 + index);
        }
    }
    return std::nullopt;
}

} // namespace Os
