// A bounds-checked reader over the bytes of a save game, for the check that
// runs before anything is built: little-endian values with the tag a typed
// file must carry before each, and the first fault kept with its offset.
// After a fault every read gives 0 and the cursor stays where it was.
#pragma once

#include "engine/core/CByteCursor.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace Korvath::Game {

class CSaveCursor {
public:
    // Strings longer than this are a damaged file.
    static constexpr uint32_t MaxStringLength = 4096;

    explicit CSaveCursor(std::span<const uint8_t> bytes)
        : m_in(bytes)
    {}

    // Both magic words, version 1, the typed byte 0 or 1, three bytes of
    // padding. False (and failed) otherwise.
    bool ReadHeader();

    int Int();
    unsigned UInt();
    // Finite values only.
    float Float();
    // 0 or 1 only.
    bool Bool();
    std::string String();
    // An object id as references store it: -1 for none.
    int ObjectId();
    // A player id: -1 for none.
    int Player();
    // -1/-1 for none, else both inside columns x rows; a single -1 is a fault.
    struct STile {
        int column = -1;
        int row = -1;
        bool IsNone() const { return column < 0; }
    };
    STile Tile(int columns, int rows);
    // Member id and index; memberId -1 for none.
    struct SSkillRef {
        int memberId = -1;
        unsigned index = 0;
    };
    SSkillRef SkillRef();
    // The scene-node transform: finite floats, scale above 0, flags 0 or 1.
    void Transform();

    // A count read before a list: at most cap, and no more elements of
    // elementBytes (untagged) than the bytes left can hold.
    unsigned Count(unsigned cap, unsigned elementBytes);

    // The first fault wins; the message gets the offset.
    void Fail(const std::string& what) { m_in.Fail(what); }
    bool Failed() const { return m_in.Failed(); }
    const std::string& GetError() const { return m_in.Error(); }
    size_t BytesLeft() const { return m_in.Left(); }
    size_t GetOffset() const { return m_in.Offset(); }

private:
    // Reads the tag of a typed file and checks it.
    void Tag(uint32_t expected);
    uint32_t Word();
    uint8_t Byte();
    bool Take(size_t size);

    CByteCursor m_in;
    bool m_typed = false;
};

} // namespace Korvath::Game
