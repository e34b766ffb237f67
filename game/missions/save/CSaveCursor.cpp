/*
 * Reads the basic values of a save one after another and faults those that are out of range. Word
 * and Byte fetch raw bytes through Take, Tag checks the type marks of a typed file, and the public
 * readers build on these. ReadHeader must come first, because it decides whether tags are
 * expected. Callers may read on after a fault and test Failed later, since the first message is
 * the one kept.
 */
#include "game/missions/save/CSaveCursor.h"

#include "engine/archive/ArchiveFormat.h"

#include <bit>
#include <cmath>

namespace Korvath::Game {

using namespace ArchiveFormat;

namespace {

// The transform: 16 + 9 + 3 floats and the scale last, then two flags and
// two bytes of padding.
constexpr int TransformFloats = 29;

} // namespace

// Keeps the save check's own message for a file that stops short.
bool CSaveCursor::Take(size_t size)
{
    if (Failed()) {
        return false;
    }
    if (size > BytesLeft()) {
        Fail("the file ends early");
        return false;
    }
    return true;
}

uint32_t CSaveCursor::Word()
{
    return Take(4) ? m_in.Word() : 0;
}

uint8_t CSaveCursor::Byte()
{
    return Take(1) ? m_in.Byte() : 0;
}

void CSaveCursor::Tag(uint32_t expected)
{
    // The order of the conditions matters: in an untyped file m_typed ends the test before Word
    // can move the cursor.
    if (m_typed && Word() != expected && !Failed()) {
        Fail("wrong type tag");
    }
}

bool CSaveCursor::ReadHeader()
{
    const uint32_t first = Word();
    const uint32_t second = Word();
    const uint32_t version = Word();
    const uint8_t typed = Byte();
    for (int i = 0; i < 3; ++i) {
        Byte();
    }
    if (Failed()) {
        return false;
    }
    if (first != MagicFirst || second != MagicSecond) {
        Fail("not a save game");
    } else if (version != SaveVersion) {
        Fail("unknown version " + std::to_string(version));
    } else if (typed > 1) {
        Fail("bad typed flag");
    }
    // Set after the header's own values, which carry no tags even in a typed file.
    m_typed = typed == 1;
    return !Failed();
}

int CSaveCursor::Int()
{
    Tag(TagInt);
    return static_cast<int>(Word());
}

unsigned CSaveCursor::UInt()
{
    Tag(TagUnsigned);
    return Word();
}

float CSaveCursor::Float()
{
    Tag(TagFloat);
    const float value = std::bit_cast<float>(Word());
    if (!std::isfinite(value)) {
        Fail("a number is not finite");
        return 0.0f;
    }
    return value;
}

bool CSaveCursor::Bool()
{
    Tag(TagBool);
    const uint8_t value = Byte();
    if (value > 1) {
        Fail("a flag is neither 0 nor 1");
    }
    return value == 1;
}

std::string CSaveCursor::String()
{
    Tag(TagString);
    const uint32_t length = Word();
    if (length > MaxStringLength) {
        Fail("a text is too long");
    }
    // Also stops after the length fault above, because Take refuses once the cursor has failed, so
    // no oversized string is built.
    if (!Take(length)) {
        return {};
    }
    return m_in.Text(length);
}

int CSaveCursor::ObjectId()
{
    Tag(TagObjectId);
    const uint32_t id = Word();
    // Zero and anything above INT32_MAX except the mark for none are refused, so a real id is
    // always positive after the cast.
    if (id != None && (id == 0 || id > static_cast<uint32_t>(INT32_MAX))) {
        Fail("bad object id");
        return -1;
    }
    return static_cast<int>(id);
}

int CSaveCursor::Player()
{
    Tag(TagPlayer);
    return static_cast<int>(Word());
}

CSaveCursor::STile CSaveCursor::Tile(int columns, int rows)
{
    Tag(TagTile);
    // The row is stored before the column. A lone -1 reads as 4294967295, so the range test below
    // refuses it.
    const uint32_t row = Word();
    const uint32_t column = Word();
    if (row == None && column == None) {
        return {};
    }
    if (row >= static_cast<uint32_t>(rows) || column >= static_cast<uint32_t>(columns)) {
        Fail("a tile lies off the map");
        return {};
    }
    return {static_cast<int>(column), static_cast<int>(row)};
}

CSaveCursor::SSkillRef CSaveCursor::SkillRef()
{
    Tag(TagSkillRef);
    // Both parts go through UInt, so a typed file has a tag before each of them besides the one
    // for the reference.
    const int member = static_cast<int>(UInt());
    const unsigned index = UInt();
    if (member == -1 && index == None) {
        return {};
    }
    if (member <= 0) {
        Fail("bad skill reference");
        return {};
    }
    return {member, index};
}

void CSaveCursor::Transform()
{
    Tag(TagTransform);
    float scale = 0.0f;
    for (int i = 0; i < TransformFloats; ++i) {
        const float value = std::bit_cast<float>(Word());
        if (!std::isfinite(value)) {
            Fail("a transform is not finite");
        }
        // The scale is the last of the floats, so the value left after the loop is the one to
        // test.
        scale = value;
    }
    if (!(scale > 0.0f)) {
        Fail("a transform has no scale");
    }
    for (int i = 0; i < 2; ++i) {
        if (Byte() > 1) {
            Fail("a flag is neither 0 nor 1");
        }
    }
    Byte();
    Byte();
}

unsigned CSaveCursor::Count(unsigned cap, unsigned elementBytes)
{
    const unsigned count = UInt();
    if (Failed()) {
        return 0;
    }
    // Dividing avoids the overflow that count * elementBytes could have: with 40 bytes left and
    // elements of 8, a count of 5 passes and 6 fails. elementBytes must not be 0.
    if (count > cap || count > BytesLeft() / elementBytes) {
        Fail("a count of " + std::to_string(count) + " is too large");
        return 0;
    }
    return count;
}

} // namespace Korvath::Game
