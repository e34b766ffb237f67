/*
 * Decodes the first image of a cursor file into top-down RGBA with a hot spot. DecodeCursorFile
 * checks the directory, cuts out the image's bytes and sends them either to the caller's PNG
 * decoder or through ReadDib and Composite, pixel by pixel. ReadDib does the bounds checks for the
 * whole DIB once, and the pixel readers after it index without checking, so they may only be given
 * an SDib that it returned.
 */
#include "engine/os/window/CursorFile.h"

#include <algorithm>
#include <array>

namespace Os {
namespace {

constexpr size_t DirectorySize = 6;
constexpr size_t EntrySize = 16;
constexpr size_t InfoHeaderSize = 40;
// A side is stored in one byte, where 0 stands for 256.
constexpr int MaximumSide = 256;
constexpr std::array<uint8_t, 8> pngSignature = {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A};

// Little-endian, and without a bounds check: callers make sure that the bytes exist.
uint32_t Read16(std::span<const uint8_t> bytes, size_t at)
{
    return static_cast<uint32_t>(bytes[at]) | (static_cast<uint32_t>(bytes[at + 1]) << 8);
}

uint32_t Read32(std::span<const uint8_t> bytes, size_t at)
{
    return Read16(bytes, at) | (Read16(bytes, at + 2) << 16);
}

int32_t ReadSigned32(std::span<const uint8_t> bytes, size_t at)
{
    return static_cast<int32_t>(Read32(bytes, at));
}

// The two spans point into the file's bytes, which must outlive this struct. The palette may hold
// fewer entries than the depth can address.
struct SDib {
    int width = 0;
    int height = 0; // of the image, half the DIB's height
    int bitsPerPixel = 0;
    std::vector<std::array<uint8_t, 3>> palette; // RGB
    std::span<const uint8_t> colour;             // the XOR rows, bottom-up
    std::span<const uint8_t> mask;               // the AND rows, bottom-up
};

size_t RowBytes(int width, int bitsPerPixel)
{
    // Rows are padded to a multiple of 4 bytes. Ten pixels at 24 bits are 240 bits, and (240 + 31)
    // / 32 * 4 gives 32 bytes; 33 mask pixels take 8 bytes.
    return (static_cast<size_t>(width) * static_cast<size_t>(bitsPerPixel) + 31) / 32 * 4;
}

// Leaves in used the offset where the colour rows begin: right after the header for 24 and 32
// bits, after the palette otherwise.
bool ReadPalette(std::span<const uint8_t> image, size_t headerSize, SDib& dib, size_t& used)
{
    used = headerSize;
    if (dib.bitsPerPixel > 8) {
        return true;
    }
    const uint32_t limit = 1u << dib.bitsPerPixel;
    const uint32_t declared = Read32(image, 32);
    // A declared count of 0 means the full palette, which is 16 entries or 64 bytes at 4 bits.
    const uint32_t count = declared == 0 ? limit : declared;
    if (count > limit || used + static_cast<size_t>(count) * 4 > image.size()) {
        return false;
    }
    for (uint32_t index = 0; index < count; ++index) {
        // Entries are stored as blue, green, red and an unused byte.
        const size_t at = used + index * 4;
        dib.palette.push_back({image[at + 2], image[at + 1], image[at]});
    }
    used += static_cast<size_t>(count) * 4;
    return true;
}

std::optional<SDib> ReadDib(std::span<const uint8_t> image, int entryWidth, int entryHeight)
{
    // The fixed header fields below are read without further checks, so this has to come first.
    if (image.size() < InfoHeaderSize) {
        return std::nullopt;
    }
    const uint32_t headerSize = Read32(image, 0);
    SDib dib;
    dib.width = ReadSigned32(image, 4);
    const int32_t fullHeight = ReadSigned32(image, 8);
    dib.bitsPerPixel = static_cast<int>(Read16(image, 14));
    const bool knownDepth = dib.bitsPerPixel == 1 || dib.bitsPerPixel == 4 || dib.bitsPerPixel == 8 ||
                            dib.bitsPerPixel == 24 || dib.bitsPerPixel == 32;
    // The DIB's height covers the colour and mask rows together, so a 32-pixel cursor must say 64.
    // This also turns away negative heights, which mark top-down images, and keeps both sides
    // within the entry's 1 to 256. The last two reads require a single plane and no compression.
    if (headerSize < InfoHeaderSize || headerSize > image.size() || dib.width != entryWidth ||
        fullHeight != 2 * entryHeight || Read16(image, 12) != 1 || !knownDepth || Read32(image, 16) != 0) {
        return std::nullopt;
    }
    dib.height = entryHeight;
    size_t at = 0;
    if (!ReadPalette(image, headerSize, dib, at)) {
        return std::nullopt;
    }
    const size_t colourBytes = RowBytes(dib.width, dib.bitsPerPixel) * static_cast<size_t>(dib.height);
    const size_t maskBytes = RowBytes(dib.width, 1) * static_cast<size_t>(dib.height);
    if (at + colourBytes + maskBytes > image.size()) {
        return std::nullopt;
    }
    dib.colour = image.subspan(at, colourBytes);
    dib.mask = image.subspan(at + colourBytes, maskBytes);
    return dib;
}

// Colour and alpha of one pixel, row counted from the bottom.
std::array<uint8_t, 4> ColourAt(const SDib& dib, int x, int row)
{
    const size_t start = RowBytes(dib.width, dib.bitsPerPixel) * static_cast<size_t>(row);
    const size_t bit = static_cast<size_t>(x) * static_cast<size_t>(dib.bitsPerPixel);
    if (dib.bitsPerPixel >= 24) {
        const size_t at = start + bit / 8;
        const uint8_t alpha = dib.bitsPerPixel == 32 ? dib.colour[at + 3] : 0;
        return {dib.colour[at + 2], dib.colour[at + 1], dib.colour[at], alpha};
    }
    const uint8_t byte = dib.colour[start + bit / 8];
    // The leftmost pixel sits in the highest bits. At 4 bits, x = 2 starts at bit 8 and gets shift
    // 4, the high half of byte 1; x = 3 starts at bit 12 and gets shift 0, the low half.
    const int shift = 8 - dib.bitsPerPixel - static_cast<int>(bit % 8);
    const size_t index = (byte >> shift) & ((1u << dib.bitsPerPixel) - 1);
    // An index past a short palette reads as black instead of running over its end.
    if (index >= dib.palette.size()) {
        return {0, 0, 0, 0};
    }
    const std::array<uint8_t, 3>& entry = dib.palette[index];
    return {entry[0], entry[1], entry[2], 0};
}

bool MaskAt(const SDib& dib, int x, int row)
{
    const uint8_t byte = dib.mask[RowBytes(dib.width, 1) * static_cast<size_t>(row) + static_cast<size_t>(x) / 8];
    // The top bit is the leftmost pixel: x = 10 is byte 1, shifted right by 5.
    return (byte >> (7 - x % 8)) & 1;
}

bool HasAlpha(const SDib& dib)
{
    for (int row = 0; row < dib.height; ++row) {
        for (int x = 0; x < dib.width; ++x) {
            if (ColourAt(dib, x, row)[3] != 0) {
                return true;
            }
        }
    }
    return false;
}

// The AND mask decides where there is no alpha: 1 is transparent, and an
// inverting pixel (1 over a colour) becomes opaque black.
std::array<uint8_t, 4> Composite(const SDib& dib, int x, int row, bool useAlpha)
{
    std::array<uint8_t, 4> pixel = ColourAt(dib, x, row);
    if (useAlpha) {
        return pixel;
    }
    if (!MaskAt(dib, x, row)) {
        pixel[3] = 255;
        return pixel;
    }
    const bool black = pixel[0] == 0 && pixel[1] == 0 && pixel[2] == 0;
    return black ? std::array<uint8_t, 4>{0, 0, 0, 0} : std::array<uint8_t, 4>{0, 0, 0, 255};
}

std::optional<SCursorImage> DecodeDib(std::span<const uint8_t> image, int entryWidth, int entryHeight)
{
    const std::optional<SDib> dib = ReadDib(image, entryWidth, entryHeight);
    if (!dib) {
        return std::nullopt;
    }
    SCursorImage cursor;
    cursor.width = dib->width;
    cursor.height = dib->height;
    cursor.rgba.reserve(static_cast<size_t>(cursor.width) * static_cast<size_t>(cursor.height) * 4);
    // A 32-bit image whose alpha is 0 throughout would come out invisible, so it falls back to the
    // mask like the other depths.
    const bool useAlpha = dib->bitsPerPixel == 32 && HasAlpha(*dib);
    for (int y = 0; y < dib->height; ++y) {
        for (int x = 0; x < dib->width; ++x) {
            // Flips the image: with 32 rows, output row 0 reads stored row 31.
            const std::array<uint8_t, 4> pixel = Composite(*dib, x, dib->height - 1 - y, useAlpha);
            cursor.rgba.insert(cursor.rgba.end(), pixel.begin(), pixel.end());
        }
    }
    return cursor;
}

bool IsPng(std::span<const uint8_t> image)
{
    return image.size() >= pngSignature.size() && std::equal(pngSignature.begin(), pngSignature.end(), image.begin());
}

std::optional<SCursorImage> DecodePngImage(std::span<const uint8_t> image, CursorPngDecoder png)
{
    SCursorImage cursor;
    if (!png || !png(image, cursor)) {
        return std::nullopt;
    }
    const size_t expected = static_cast<size_t>(cursor.width) * static_cast<size_t>(cursor.height) * 4;
    // The PNG's own size counts here, not the directory entry's. The byte count must match
    // exactly, because later users of the image rely on width * height * 4.
    if (cursor.width < 1 || cursor.width > MaximumSide || cursor.height < 1 || cursor.height > MaximumSide ||
        cursor.rgba.size() != expected) {
        return std::nullopt;
    }
    return cursor;
}

} // namespace

std::optional<SCursorImage> DecodeCursorFile(std::span<const uint8_t> file, CursorPngDecoder png)
{
    // Type 2 marks a cursor, so an icon file, type 1, is refused.
    if (file.size() < DirectorySize + EntrySize || Read16(file, 0) != 0 || Read16(file, 2) != 2 ||
        Read16(file, 4) < 1) {
        return std::nullopt;
    }
    const size_t entry = DirectorySize;
    const int width = file[entry] == 0 ? MaximumSide : file[entry];
    const int height = file[entry + 1] == 0 ? MaximumSide : file[entry + 1];
    const uint32_t size = Read32(file, entry + 8);
    const uint32_t offset = Read32(file, entry + 12);
    // The offset is tested first so that the subtraction cannot wrap. In a file of 100 bytes,
    // offset 90 leaves room for 10, and a size of 20 is refused.
    if (size == 0 || offset > file.size() || size > file.size() - offset) {
        return std::nullopt;
    }
    const std::span<const uint8_t> image = file.subspan(offset, size);
    std::optional<SCursorImage> cursor = IsPng(image) ? DecodePngImage(image, png) : DecodeDib(image, width, height);
    if (!cursor) {
        return std::nullopt;
    }
    // A hot spot outside the picture moves to its edge: 40 in a 32-pixel image becomes 31. Both
    // sides are at least 1 here, so the result is never negative.
    cursor->hotX = std::min(static_cast<int>(Read16(file, entry + 4)), cursor->width - 1);
    cursor->hotY = std::min(static_cast<int>(Read16(file, entry + 6)), cursor->height - 1);
    return cursor;
}

} // namespace Os
