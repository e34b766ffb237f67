/*
 * Builds cursor files byte by byte in memory and checks what the decoder makes of them. CursorFile
 * wraps one image in a 22-byte header, Dib makes a bitmap image with its colour rows and AND mask,
 * and Pixel reads a decoded pixel back as one number. The tests cover alpha, mask and palette
 * images, an embedded PNG passed to a callback, damaged files that must give no image, and the
 * cursor of the installed game.
 */
#include "engine/os/window/CursorFile.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// Writes the low byte first and drops everything above 16 bits, so 0x12345 is stored as 45 23.
void Put16(Bytes& out, uint32_t value)
{
    out.push_back(static_cast<uint8_t>(value));
    out.push_back(static_cast<uint8_t>(value >> 8));
}

// The low half goes first: 0x11223344 is stored as 44 33 22 11.
void Put32(Bytes& out, uint32_t value)
{
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}

// A cursor file around one image, with the directory written as given.
Bytes CursorFile(const Bytes& image, int widthByte, int heightByte, int hotX, int hotY, int count = 1)
{
    Bytes file;
    Put16(file, 0);
    // Type 2 marks a cursor, which is why the directory entry below carries a hot spot.
    Put16(file, 2);
    Put16(file, static_cast<uint32_t>(count));
    // Each side has one byte, so 256 does not fit and has to be stored as 0.
    file.push_back(static_cast<uint8_t>(widthByte));
    file.push_back(static_cast<uint8_t>(heightByte));
    file.push_back(0);
    file.push_back(0);
    Put16(file, static_cast<uint32_t>(hotX));
    Put16(file, static_cast<uint32_t>(hotY));
    Put32(file, static_cast<uint32_t>(image.size()));
    // The image starts right behind the 6-byte header and one 16-byte entry; only one entry is
    // written, whatever count says.
    Put32(file, 22);
    file.insert(file.end(), image.begin(), image.end());
    return file;
}

// Rows are padded to whole 32-bit words: 9 pixels of 4 bits are 36 bits, (36 + 31) / 32 gives 2
// words, so 8 bytes.
size_t RowBytes(int width, int bits)
{
    return (static_cast<size_t>(width) * static_cast<size_t>(bits) + 31) / 32 * 4;
}

// A DIB of width x height whose pixel (x, y), y from the top, is made by
// the colour function (BGRA for 24/32 bits, a palette index otherwise) and
// whose AND bit comes from the mask function.
template <typename Colour, typename Mask>
Bytes Dib(int width, int height, int bits, const std::vector<uint32_t>& palette, Colour colour, Mask mask)
{
    Bytes dib;
    Put32(dib, 40);
    Put32(dib, static_cast<uint32_t>(width));
    // The stored height counts the colour rows and the mask rows together, hence twice the height
    // of the picture.
    Put32(dib, static_cast<uint32_t>(2 * height));
    Put16(dib, 1);
    Put16(dib, static_cast<uint32_t>(bits));
    Put32(dib, 0);
    for (int field = 0; field < 2; ++field) {
        Put32(dib, 0);
    }
    for (int field = 0; field < 2; ++field) {
        Put32(dib, 0);
    }
    // The fields so far take 20 bytes and the four zero words bring them to 36. Cutting back to 32
    // puts the palette size at offset 32, where the header keeps its count of used colours, and
    // the last word completes the 40 bytes announced at the start.
    dib.resize(32);
    Put32(dib, static_cast<uint32_t>(palette.size()));
    Put32(dib, 0);
    for (uint32_t entry : palette) {
        Put32(dib, entry);
    }
    // Rows are stored bottom up, so the last row of the picture is written first.
    for (int row = height - 1; row >= 0; --row) {
        Bytes line(RowBytes(width, bits), 0);
        for (int x = 0; x < width; ++x) {
            const uint32_t value = colour(x, row);
            if (bits >= 24) {
                for (int byte = 0; byte < bits / 8; ++byte) {
                    // The low byte goes first, which gives blue, green, red and, at 32 bits,
                    // alpha.
                    line[static_cast<size_t>(x * bits / 8 + byte)] = static_cast<uint8_t>(value >> (8 * byte));
                }
            } else {
                const int bit = x * bits;
                // Pixels fill a byte from its high bits down: at 4 bits, x = 1 starts at bit 4 and
                // is shifted by 8 - 4 - 4 = 0 into the low half. An index too large for its bit
                // count would spill into the neighbouring pixel.
                line[static_cast<size_t>(bit / 8)] |= static_cast<uint8_t>(value << (8 - bits - bit % 8));
            }
        }
        dib.insert(dib.end(), line.begin(), line.end());
    }
    // The mask follows the colours, also bottom up and padded, with one bit per pixel and the
    // leftmost pixel in the high bit.
    for (int row = height - 1; row >= 0; --row) {
        Bytes line(RowBytes(width, 1), 0);
        for (int x = 0; x < width; ++x) {
            if (mask(x, row)) {
                line[static_cast<size_t>(x / 8)] |= static_cast<uint8_t>(0x80 >> (x % 8));
            }
        }
        dib.insert(dib.end(), line.begin(), line.end());
    }
    return dib;
}

// Packs the four bytes as red, green, blue, alpha from the top down, so opaque red reads as
// 0xFF0000FF. The coordinates must lie inside the image.
uint32_t Pixel(const Os::SCursorImage& image, int x, int y)
{
    const size_t at = (static_cast<size_t>(y) * static_cast<size_t>(image.width) + static_cast<size_t>(x)) * 4;
    return static_cast<uint32_t>(image.rgba[at]) << 24 | static_cast<uint32_t>(image.rgba[at + 1]) << 16 |
           static_cast<uint32_t>(image.rgba[at + 2]) << 8 | image.rgba[at + 3];
}

auto NoMask = [](int, int) { return false; };

TEST(CursorFile, ThirtyTwoBitsUseTheirAlpha)
{
    // Top-left pixel opaque red, the rest half-transparent blue.
    const Bytes dib = Dib(
        4, 2, 32, {}, [](int x, int y) { return x == 0 && y == 0 ? 0xFFFF0000u : 0x800000FFu; },
        [](int, int) { return true; });
    // The mask is set for every pixel and must have no effect here. Source values have alpha on
    // top and Pixel has it at the bottom, so 0x800000FF comes back as 0x0000FF80.
    const auto image = Os::DecodeCursorFile(CursorFile(dib, 4, 2, 1, 1), nullptr);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 4);
    EXPECT_EQ(image->height, 2);
    EXPECT_EQ(Pixel(*image, 0, 0), 0xFF0000FFu);
    EXPECT_EQ(Pixel(*image, 3, 1), 0x0000FF80u);
    EXPECT_EQ(image->hotX, 1);
}

TEST(CursorFile, WithoutAlphaTheAndMaskDecides)
{
    // Columns: AND 0 white, AND 1 over black (transparent), AND 1 over white (inverting).
    auto colour = [](int x, int) { return x == 1 ? 0u : 0x00FFFFFFu; };
    auto mask = [](int x, int) { return x != 0; };
    // At 32 bits every alpha byte is 0 here, which must lead to the same mask-based result as 24
    // bits, where there is no alpha.
    for (int bits : {32, 24}) {
        const auto image = Os::DecodeCursorFile(CursorFile(Dib(3, 1, bits, {}, colour, mask), 3, 1, 0, 0), nullptr);
        ASSERT_TRUE(image) << bits;
        EXPECT_EQ(Pixel(*image, 0, 0), 0xFFFFFFFFu) << bits;
        EXPECT_EQ(Pixel(*image, 1, 0), 0x00000000u) << bits;
        // An RGBA picture cannot invert the screen, so the inverting pixel becomes opaque black.
        EXPECT_EQ(Pixel(*image, 2, 0), 0x000000FFu) << bits;
    }
}

TEST(CursorFile, PalettedImagesLookUpTheirColours)
{
    const std::vector<uint32_t> palette = {0x00000000, 0x00FF8040, 0x0000FF00};
    for (int bits : {1, 4, 8}) {
        // One-bit pixels can name only two entries, so their palette is cut to two.
        const size_t colours = bits == 1 ? 2 : 3;
        const std::vector<uint32_t> used(palette.begin(), palette.begin() + static_cast<long>(colours));
        auto colour = [](int x, int y) { return static_cast<uint32_t>((x + y) % 2); };
        // With nine pixels per row, the last one falls into a second byte at 1 bit. Pixel (8, 1)
        // has index (8 + 1) % 2 = 1 and so the second colour.
        const auto image = Os::DecodeCursorFile(CursorFile(Dib(9, 3, bits, used, colour, NoMask), 9, 3, 0, 0), nullptr);
        ASSERT_TRUE(image) << bits;
        EXPECT_EQ(Pixel(*image, 0, 0), 0x000000FFu) << bits;
        EXPECT_EQ(Pixel(*image, 1, 0), 0xFF8040FFu) << bits;
        EXPECT_EQ(Pixel(*image, 8, 1), 0xFF8040FFu) << bits;
    }
}

TEST(CursorFile, AWidthByteOfZeroMeans256)
{
    const Bytes dib = Dib(
        256, 2, 1, {0, 0x00FFFFFF}, [](int, int) { return 1u; }, NoMask);
    // The hot spot (300, 5) lies outside the 256 by 2 picture, so each coordinate is cut to its
    // last valid value.
    const auto image = Os::DecodeCursorFile(CursorFile(dib, 0, 2, 300, 5), nullptr);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 256);
    EXPECT_EQ(image->hotX, 255); // kept inside the picture
    EXPECT_EQ(image->hotY, 1);
}

// Holds the bytes FakePng was given last, so that the test can compare them with what it embedded.
Bytes pngSeen;

// Parses nothing: it keeps the bytes and answers with a fixed 2 by 1 picture.
bool FakePng(std::span<const uint8_t> png, Os::SCursorImage& image)
{
    pngSeen.assign(png.begin(), png.end());
    image.width = 2;
    image.height = 1;
    image.rgba = {1, 2, 3, 4, 5, 6, 7, 8};
    return true;
}

TEST(CursorFile, EmbeddedPngGoesToTheDecoder)
{
    // Starts with the eight-byte PNG signature; the two bytes after it are filler, which is enough
    // because FakePng does not read them.
    const Bytes png = {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0xAA, 0xBB};
    const Bytes file = CursorFile(png, 2, 1, 1, 0);
    const auto image = Os::DecodeCursorFile(file, FakePng);
    ASSERT_TRUE(image);
    EXPECT_EQ(pngSeen, png);
    EXPECT_EQ(Pixel(*image, 1, 0), 0x05060708u);
    // Without a decoder the same file gives no image.
    EXPECT_FALSE(Os::DecodeCursorFile(file, nullptr));
}

TEST(CursorFile, DamagedFilesFailCleanly)
{
    const Bytes good = CursorFile(Dib(
                                      4, 4, 32, {}, [](int, int) { return 0xFF000000u; }, NoMask),
                                  4, 4, 0, 0);
    // The undamaged file has to decode first, otherwise the failures below would prove nothing
    // about the damage.
    ASSERT_TRUE(Os::DecodeCursorFile(good, nullptr));
    std::vector<Bytes> damaged;
    // The cuts leave nothing, part of the 6-byte header, one byte less than the 22-byte directory,
    // part of the bitmap header that ends at 62, and all but the last mask byte.
    for (size_t length : {size_t{0}, size_t{5}, size_t{21}, size_t{60}, good.size() - 1}) {
        damaged.emplace_back(good.begin(), good.begin() + static_cast<long>(length));
    }
    Bytes countZero = good;
    countZero[4] = 0;
    damaged.push_back(countZero);
    Bytes offsetPastEnd = good;
    // Bytes 18 to 21 hold the image offset, which becomes 65535, far behind the end of this small
    // file.
    offsetPastEnd[18] = 0xFF;
    offsetPastEnd[19] = 0xFF;
    damaged.push_back(offsetPastEnd);
    Bytes sizeWraps = good;
    // Bytes 14 to 17 hold the image size. Added to the offset 22 in 32 bits, 0xFFFFFFFF wraps to
    // 21, which would pass a careless range check.
    sizeWraps[14] = sizeWraps[15] = sizeWraps[16] = sizeWraps[17] = 0xFF;
    damaged.push_back(sizeWraps);
    Bytes wrongHeight = good;
    // The doubled height is 8 for this picture; 7 cannot be split evenly into colour rows and mask
    // rows.
    wrongHeight[22 + 8] = 7;
    damaged.push_back(wrongHeight);
    Bytes compressed = good;
    // This is the compression field, where 0 stands for plain pixels.
    compressed[22 + 16] = 1;
    damaged.push_back(compressed);
    Bytes oddDepth = good;
    oddDepth[22 + 14] = 16;
    damaged.push_back(oddDepth);
    Bytes hugePalette = CursorFile(Dib(
                                       8, 1, 1, {0, 0xFFFFFF}, [](int, int) { return 0u; }, NoMask),
                                   8, 1, 0, 0);
    // The count of used colours rises from 2 to 255, more than one-bit pixels can address and more
    // than the file holds.
    hugePalette[22 + 32] = 0xFF;
    damaged.push_back(hugePalette);
    for (size_t index = 0; index < damaged.size(); ++index) {
        EXPECT_FALSE(Os::DecodeCursorFile(damaged[index], nullptr)) << index;
    }
}

TEST(CursorFile, TheShippedCursorIsAThirtyTwoPixelArrow)
{
    std::ifstream stream(std::string(KV_GAME_DIR) + "/graphics/Cursor/Cursor01.cur", std::ios::binary);
    ASSERT_TRUE(stream) << "the installation has no cursor";
    const Bytes file((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
    // This is the size of one 32-bit picture: 22 bytes of directory, 40 of bitmap header, 32 * 32
    // * 4 = 4096 of colour and 32 mask rows of 4 bytes.
    EXPECT_EQ(file.size(), 4286u);
    const auto image = Os::DecodeCursorFile(file, nullptr);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 32);
    EXPECT_EQ(image->height, 32);
    EXPECT_EQ(image->hotX, 0);
    EXPECT_EQ(image->hotY, 0);
    EXPECT_EQ(image->rgba[3], 255); // the tip is drawn
    // The low byte is alpha, so the bottom right corner has to be fully transparent.
    EXPECT_EQ(Pixel(*image, 31, 31) & 0xFF, 0u);
}

} // namespace
