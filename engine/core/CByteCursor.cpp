/*
 * Funnels each read through Fits, which checks the bytes left before the offset moves. Once an
 * error is stored Fits refuses everything, so callers can read a whole structure and test Failed
 * once.
 */
#include "engine/core/CByteCursor.h"

#include <bit>

void CByteCursor::Fail(const std::string& what)
{
    if (m_error.empty()) {
        m_error = "offset " + std::to_string(m_offset) + ": " + what;
    }
}

bool CByteCursor::Fits(uint64_t count, uint64_t itemBytes, const char* what)
{
    // Dividing avoids the overflow a product could have: with 10 bytes left and 4-byte items, 10 /
    // 4 = 2, so a count of 3 fails.
    if (Failed() || (itemBytes != 0 && count > Left() / itemBytes)) {
        Fail(std::string(what) + " larger than the rest of the file");
        return false;
    }
    return true;
}

uint8_t CByteCursor::Byte()
{
    return Fits(1, 1, "a value") ? m_bytes[m_offset++] : 0;
}

uint32_t CByteCursor::Word()
{
    if (!Fits(1, 4, "a value")) {
        return 0;
    }
    const uint8_t* p = m_bytes.data() + m_offset;
    m_offset += 4;
    return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
}

float CByteCursor::Float()
{
    return std::bit_cast<float>(Word());
}

void CByteCursor::Skip(size_t count)
{
    if (Fits(count, 1, "a field")) {
        m_offset += count;
    }
}

std::string CByteCursor::Text(size_t length)
{
    if (!Fits(length, 1, "a string")) {
        return {};
    }
    std::string text(reinterpret_cast<const char*>(m_bytes.data() + m_offset), length);
    m_offset += length;
    return text;
}

uint32_t CByteCursor::Count(uint64_t itemBytes, const char* what)
{
    const uint32_t count = Word();
    // A count too large for the data gives 0, so a loop over the items does not run.
    return Fits(count, itemBytes, what) ? count : 0;
}
