// Little-endian reads over bytes in memory that never pass the end: the
// first failure is kept with its offset, and every read after it gives 0.
// The level and save readers build on it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

class CByteCursor {
public:
    explicit CByteCursor(std::span<const uint8_t> bytes)
        : m_bytes(bytes)
    {}

    bool Failed() const { return !m_error.empty(); }
    const std::string& Error() const { return m_error; }
    size_t Offset() const { return m_offset; }
    size_t Left() const { return m_bytes.size() - m_offset; }

    // The first failure wins; its message gets the offset.
    void Fail(const std::string& what);
    // False (and failed) when fewer than count items of that size are left.
    bool Fits(uint64_t count, uint64_t itemBytes, const char* what);

    uint8_t Byte();
    uint32_t Word();
    int Int() { return static_cast<int>(Word()); }
    float Float();
    void Skip(size_t count);
    // The next length bytes as text.
    std::string Text(size_t length);
    // A 32-bit length, then that many bytes.
    std::string String() { return Text(Word()); }
    // A 32-bit count of items that take at least itemBytes each.
    uint32_t Count(uint64_t itemBytes, const char* what);

private:
    std::span<const uint8_t> m_bytes;
    size_t m_offset = 0;
    std::string m_error;
};
