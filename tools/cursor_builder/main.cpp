// Draws the mouse pointer: a white arrow with a black outline, its tip at
// the top-left pixel (the hotspot), transparent elsewhere, stored as a
// 32-bit cursor file with an all-zero AND mask.
#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <vector>

namespace {

constexpr int Side = 32;

struct SVertex {
    double x;
    double y;
};

// The arrow's outline, clockwise from the tip.
constexpr std::array<SVertex, 7> arrow = {{
    {0, 0},
    {16.5, 15.5},
    {9.5, 15.5},
    {13, 24},
    {10, 25.5},
    {6, 17},
    {0, 22.5},
}};

// Even-odd test: a ray runs from the point to the right, and each outline edge it crosses toggles
// the result. Starting previous at the last vertex closes the outline. The y comparison skips
// horizontal edges, so the division never sees equal heights.
bool Inside(double x, double y)
{
    bool inside = false;
    for (size_t index = 0, previous = arrow.size() - 1; index < arrow.size(); previous = index++) {
        const SVertex& a = arrow[index];
        const SVertex& b = arrow[previous];
        if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) {
            inside = !inside;
        }
    }
    return inside;
}

// Samples the pixel's centre. Pixel (0, 0) is tested at (0.5, 0.5), where the slanted edge lies at
// x = 0.53, so the tip is covered. Positions off the image count as uncovered.
bool Covered(int x, int y)
{
    return x >= 0 && y >= 0 && x < Side && y < Side && Inside(x + 0.5, y + 0.5);
}

// Low byte first, as the cursor format requires.
void Put16(std::vector<uint8_t>& out, uint32_t value)
{
    out.push_back(static_cast<uint8_t>(value));
    out.push_back(static_cast<uint8_t>(value >> 8));
}

void Put32(std::vector<uint8_t>& out, uint32_t value)
{
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}

std::vector<uint8_t> CursorBytes()
{
    constexpr uint32_t pixelBytes = Side * Side * 4;
    // One bit per pixel: 32 rows of 4 bytes make 128. With the 40-byte header and 4096 pixel
    // bytes, the image takes 4264.
    constexpr uint32_t maskBytes = Side * 4;
    constexpr uint32_t imageBytes = 40 + pixelBytes + maskBytes;
    std::vector<uint8_t> out;
    Put16(out, 0);
    Put16(out, 2);
    Put16(out, 1);
    out.insert(out.end(), {Side, Side, 0, 0});
    Put16(out, 0);
    Put16(out, 0);
    Put32(out, imageBytes);
    // The image data starts after the 6-byte file header and the single 16-byte directory entry.
    Put32(out, 22);
    Put32(out, 40);
    Put32(out, Side);
    // The height covers the colour rows and the mask rows together, hence 64 for a 32-pixel
    // cursor.
    Put32(out, 2 * Side);
    Put16(out, 1);
    Put16(out, 32);
    for (int field = 0; field < 6; ++field) {
        Put32(out, 0);
    }
    // Bitmap rows are stored from the bottom up.
    for (int y = Side - 1; y >= 0; --y) {
        for (int x = 0; x < Side; ++x) {
            if (!Covered(x, y)) {
                out.insert(out.end(), {0, 0, 0, 0});
                continue;
            }
            // A covered pixel with an uncovered neighbour on any of its four sides becomes
            // outline. Arrow pixels in column 0 are therefore black, since x = -1 is uncovered.
            const bool edge = !Covered(x - 1, y) || !Covered(x + 1, y) || !Covered(x, y - 1) || !Covered(x, y + 1);
            const uint8_t grey = edge ? 0 : 255;
            out.insert(out.end(), {grey, grey, grey, 255});
        }
    }
    out.insert(out.end(), maskBytes, 0);
    return out;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: cursor_builder <output>\n");
        return 2;
    }
    const std::vector<uint8_t> bytes = CursorBytes();
    std::ofstream stream(argv[1], std::ios::binary | std::ios::trunc);
    stream.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Also catches a failed open, because writing to a failed stream leaves it failed.
    if (!stream) {
        std::fprintf(stderr, "cursor_builder: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
