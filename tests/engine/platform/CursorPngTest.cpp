/*
 * Builds tiny PNG and cursor files in memory and checks that the decoder returns their pixels and
 * refuses broken or oversized ones. Png puts an image together from chunks, each with its length
 * and checksum, and CursorWith wraps it in a cursor file. Starting from well-formed data lets a
 * test spoil one thing at a time.
 */
#include "engine/platform/CursorPng.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

uint32_t Crc32(const Bytes& bytes, size_t from)
{
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t at = from; at < bytes.size(); ++at) {
        crc ^= bytes[at];
        for (int bit = 0; bit < 8; ++bit) {
            // The mask is all ones when the low bit is set and zero otherwise, which saves a
            // branch.
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
        }
    }
    return ~crc;
}

void PutBig32(Bytes& out, uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<uint8_t>(value >> shift));
    }
}

void Chunk(Bytes& png, const char* type, const Bytes& data)
{
    PutBig32(png, static_cast<uint32_t>(data.size()));
    // The checksum covers the type and the data but not the length, so it starts here.
    const size_t start = png.size();
    png.insert(png.end(), type, type + 4);
    png.insert(png.end(), data.begin(), data.end());
    PutBig32(png, Crc32(png, start));
}

// An RGBA PNG whose pixel (x, y) is (x, y, 7, 255), stored without compression.
Bytes Png(uint32_t width, uint32_t height)
{
    Bytes raw;
    for (uint32_t y = 0; y < height; ++y) {
        // Each row begins with its filter type; 0 means unfiltered.
        raw.push_back(0);
        for (uint32_t x = 0; x < width; ++x) {
            raw.insert(raw.end(), {static_cast<uint8_t>(x), static_cast<uint8_t>(y), 7, 255});
        }
    }
    // A zlib header and one final stored block: the length and its complement, low byte first. The
    // length has 16 bits, so the raw data must stay below 65536 bytes; 257 by 1 pixels take 1 +
    // 257 * 4 = 1029.
    Bytes zlib = {0x78,
                  0x01,
                  0x01,
                  static_cast<uint8_t>(raw.size()),
                  static_cast<uint8_t>(raw.size() >> 8),
                  static_cast<uint8_t>(~raw.size()),
                  static_cast<uint8_t>(~raw.size() >> 8)};
    zlib.insert(zlib.end(), raw.begin(), raw.end());
    // The Adler-32 of the uncompressed bytes closes the zlib stream.
    uint32_t a = 1;
    uint32_t b = 0;
    for (uint8_t byte : raw) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    PutBig32(zlib, b << 16 | a);
    Bytes png = {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A};
    Bytes header;
    PutBig32(header, width);
    PutBig32(header, height);
    header.insert(header.end(), {8, 6, 0, 0, 0});
    Chunk(png, "IHDR", header);
    Chunk(png, "IDAT", zlib);
    Chunk(png, "IEND", {});
    return png;
}

// The cursor file around one PNG image.
Bytes CursorWith(const Bytes& png)
{
    Bytes file = {0, 0, 2, 0, 1, 0, 3, 2, 0, 0, 1, 0, 1, 0};
    for (uint32_t value : {static_cast<uint32_t>(png.size()), 22u}) {
        for (int shift = 0; shift < 32; shift += 8) {
            file.push_back(static_cast<uint8_t>(value >> shift));
        }
    }
    file.insert(file.end(), png.begin(), png.end());
    return file;
}

TEST(CursorPng, APngInsideACursorFileIsDecoded)
{
    const auto image = Os::DecodeCursorFile(CursorWith(Png(3, 2)), Application::DecodeCursorPng);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 3);
    EXPECT_EQ(image->height, 2);
    EXPECT_EQ(image->hotX, 1);
    // The last pixel is (2, 1) at byte 20, so red and green hold its own coordinates.
    const size_t last = (1 * 3 + 2) * 4;
    EXPECT_EQ(image->rgba[last], 2);
    EXPECT_EQ(image->rgba[last + 1], 1);
    EXPECT_EQ(image->rgba[last + 2], 7);
}

TEST(CursorPng, OversizedOrBrokenPicturesAreRefused)
{
    Os::SCursorImage image;
    Bytes huge = Png(1, 1);
    // Byte 16 is the top byte of the width, after 8 bytes of signature, 4 of length and 4 of type.
    huge[16] = 0x7F; // a width of about two billion, announced before any pixel
    EXPECT_FALSE(Application::DecodeCursorPng(huge, image));
    EXPECT_FALSE(Application::DecodeCursorPng(Png(257, 1), image));
    Bytes broken = Png(2, 2);
    // Takes off the 12 bytes of IEND and the two checksums that end IDAT.
    broken.resize(broken.size() - 20);
    EXPECT_FALSE(Application::DecodeCursorPng(broken, image));
    EXPECT_FALSE(Application::DecodeCursorPng(Bytes(10, 0x89), image));
}

} // namespace
