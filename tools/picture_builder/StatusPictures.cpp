#include "tools/picture_builder/StatusPictures.h"

#include "tools/picture_builder/CCanvas.h"
#include "tools/picture_builder/SidePalette.h"

#include <array>

namespace PictureBuilder {

namespace {

// Segments a to g of a seven-segment digit, as bits 0 to 6.
constexpr std::array<uint8_t, 10> DigitSegments = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};

void PaintDigit(CCanvas& canvas, int digit, int x, int y, int width, int height, SColor color)
{
    const int t = 2;
    const int half = height / 2;
    const uint8_t segments = DigitSegments[static_cast<size_t>(digit)];
    const auto segment = [&](int bit, int sx, int sy, int sw, int sh) {
        if ((segments >> bit) & 1) {
            canvas.FillRect(x + sx, y + sy, sw, sh, color);
        }
    };
    segment(0, 0, 0, width, t);
    segment(1, width - t, 0, t, half + 1);
    segment(2, width - t, half, t, height - half);
    segment(3, 0, height - t, width, t);
    segment(4, 0, half, t, height - half);
    segment(5, 0, 0, t, half + 1);
    segment(6, 0, half - t / 2, width, t);
}

// Frame n shows the count n + 1, centred.
void PaintStripFrame(CCanvas& canvas, int frame)
{
    const int left = frame * StripFrameWidth;
    canvas.FillRect(left, 0, StripFrameWidth, StripHeight, {30, 30, 28, 230});
    canvas.FillRect(left + 1, 1, StripFrameWidth - 2, StripHeight - 2, {58, 58, 52, 230});
    const int count = frame + 1;
    const int digitHeight = 10;
    const int top = 9;
    const SColor ink = {245, 240, 220, 255};
    if (count < 10) {
        PaintDigit(canvas, count, left + 7, top, 6, digitHeight, ink);
    } else {
        PaintDigit(canvas, 1, left + 3, top, 6, digitHeight, ink);
        PaintDigit(canvas, 0, left + 11, top, 6, digitHeight, ink);
    }
}

bool PaintStrip(const CPictureFolders& folders, std::string& error)
{
    CCanvas canvas(10 * StripFrameWidth, StripHeight);
    for (int frame = 0; frame < 10; ++frame) {
        PaintStripFrame(canvas, frame);
    }
    return folders.Write(canvas, "graphics/units/StackSize_Strip.png", error);
}

void PaintFlagField(CCanvas& canvas, SColor field)
{
    canvas.FillRect(0, 0, FlagWidth, FlagHeight, {20, 20, 20, 255});
    canvas.FillRect(1, 1, FlagWidth - 2, FlagHeight - 2, field);
}

bool PaintFlags(const CPictureFolders& folders, std::string& error)
{
    const int cx = FlagWidth / 2;
    const int cy = FlagHeight / 2;
    CCanvas american(FlagWidth, FlagHeight);
    PaintFlagField(american, SideColor(0));
    const SPoint diamond[] = {{cx, cy - 5}, {cx + 6, cy}, {cx, cy + 5}, {cx - 6, cy}};
    american.FillPolygon(diamond, {240, 220, 130, 255});

    CCanvas german(FlagWidth, FlagHeight);
    PaintFlagField(german, SideColor(1));
    german.FillCircle(cx, cy, 5, {225, 225, 215, 255});
    german.FillCircle(cx, cy, 2, SideColor(1));

    CCanvas neutral(FlagWidth, FlagHeight);
    PaintFlagField(neutral, SideColor(2));
    neutral.FillRect(4, cy - 1, FlagWidth - 8, 3, {235, 235, 235, 255});

    return folders.Write(american, "graphics/gui/labelfields/OwnerFlag_USA.png", error) &&
           folders.Write(german, "graphics/gui/labelfields/OwnerFlag_GER.png", error) &&
           folders.Write(neutral, "graphics/gui/labelfields/OwnerFlag_NEUT.png", error);
}

bool PaintCargoMarks(const CPictureFolders& folders, std::string& error)
{
    CCanvas used(CargoMarkSize, CargoMarkSize);
    used.FillRect(0, 0, CargoMarkSize, CargoMarkSize, {20, 20, 20, 255});
    used.FillRect(1, 1, CargoMarkSize - 2, CargoMarkSize - 2, {235, 190, 60, 255});
    CCanvas empty(CargoMarkSize, CargoMarkSize);
    empty.FillRect(0, 0, CargoMarkSize, CargoMarkSize, {20, 20, 20, 255});
    empty.FillRect(1, 1, CargoMarkSize - 2, CargoMarkSize - 2, {70, 70, 64, 160});
    return folders.Write(used, "graphics/gui/labelfields/Containerinhaltsanzeige_set.png", error) &&
           folders.Write(empty, "graphics/gui/labelfields/Containerinhaltsanzeige_unset.png", error);
}

} // namespace

bool PaintStatusPictures(const CPictureFolders& folders, std::string& error)
{
    return PaintStrip(folders, error) && PaintFlags(folders, error) && PaintCargoMarks(folders, error);
}

} // namespace PictureBuilder
