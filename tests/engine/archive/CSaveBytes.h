// Builds the bytes of a save by hand, little-endian, with or without the
// tags of a typed archive, so tests compare against the format itself.
#pragma once

#include <bit>
#include <cstdint>
#include <string>

namespace Support {

class CSaveBytes {
public:
    // Starts with the header: both magic words, the version, the typed byte.
    explicit CSaveBytes(bool typed, uint32_t version = 1, uint8_t typedByte = 0xFF)
        : m_typed(typed)
    {
        Word(0xBEEFFACE).Word(0xDEADAFFE).Word(version);
        Byte(typedByte == 0xFF ? (typed ? 1 : 0) : typedByte).Byte(0).Byte(0).Byte(0);
    }

    CSaveBytes& Word(uint32_t value)
    {
        for (int shift = 0; shift < 32; shift += 8) {
            m_bytes.push_back(static_cast<char>(value >> shift));
        }
        return *this;
    }
    CSaveBytes& Byte(uint8_t value)
    {
        m_bytes.push_back(static_cast<char>(value));
        return *this;
    }
    CSaveBytes& Text(const std::string& text)
    {
        m_bytes += text;
        return *this;
    }
    CSaveBytes& Float(float value) { return Word(std::bit_cast<uint32_t>(value)); }
    // Written only in a typed archive.
    CSaveBytes& Tag(uint32_t tag) { return m_typed ? Word(tag) : *this; }
    // A tagged 4-byte value.
    CSaveBytes& Value(uint32_t tag, uint32_t value) { return Tag(tag).Word(value); }

    const std::string& Bytes() const { return m_bytes; }

private:
    bool m_typed;
    std::string m_bytes;
};

} // namespace Support
