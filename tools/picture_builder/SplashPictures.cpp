#include "tools/picture_builder/SplashPictures.h"

#include "tools/picture_builder/CCanvas.h"

#include <jpeglib.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

namespace PictureBuilder {
namespace {

constexpr int CentreX = SplashWidth / 2;
constexpr int CentreY = SplashHeight / 2;
constexpr int JpegQuality = 90;

// The points of a regular hexagon standing on a point, as the map's tiles.
std::array<SPoint, 6> Hexagon(int cx, int cy, int radius)
{
    std::array<SPoint, 6> points{};
    for (int corner = 0; corner < 6; ++corner) {
        const double angle = (60.0 * corner - 90.0) * 3.14159265358979323846 / 180.0;
        points[static_cast<std::size_t>(corner)] = {cx + static_cast<int>(std::lround(radius * std::cos(angle))),
                                                    cy + static_cast<int>(std::lround(radius * std::sin(angle)))};
    }
    return points;
}

// The studio's mark: a grey stone with a quill laid across it.
void PaintStudioMark(CCanvas& canvas)
{
    canvas.FillVerticalGradient(0, 0, SplashWidth, SplashHeight, {18, 22, 28, 255}, {6, 8, 10, 255});
    canvas.FillRadial(CentreX, CentreY, 420, {60, 70, 84, 255}, {18, 22, 28, 0});
    const SPoint stone[] = {{CentreX - 220, CentreY + 120}, {CentreX - 250, CentreY - 10},
                            {CentreX - 150, CentreY - 150}, {CentreX + 60, CentreY - 170},
                            {CentreX + 230, CentreY - 60},  {CentreX + 240, CentreY + 90},
                            {CentreX + 110, CentreY + 170}, {CentreX - 120, CentreY + 175}};
    canvas.FillPolygon(stone, {126, 132, 138, 255});
    canvas.StrokePolyline(stone, 6, {200, 204, 208, 255}, true);
    const SPoint facet[] = {
        {CentreX - 150, CentreY - 150}, {CentreX - 40, CentreY - 20}, {CentreX + 230, CentreY - 60}};
    canvas.StrokePolyline(facet, 4, {92, 98, 104, 255});
    const SPoint quill[] = {{CentreX - 330, CentreY + 260},
                            {CentreX + 250, CentreY - 300},
                            {CentreX + 310, CentreY - 330},
                            {CentreX + 280, CentreY - 250},
                            {CentreX - 300, CentreY + 280}};
    canvas.FillPolygon(quill, {236, 226, 196, 255});
    const SPoint shaft[] = {{CentreX - 330, CentreY + 262}, {CentreX + 300, CentreY - 318}};
    canvas.StrokePolyline(shaft, 3, {150, 120, 70, 255});
    canvas.FillRect(CentreX - 260, CentreY + 250, 520, 8, {196, 168, 96, 255});
}

// The game's mark: a hexagon of tiles with a gold star over olive ground.
void PaintGameMark(CCanvas& canvas)
{
    canvas.FillVerticalGradient(0, 0, SplashWidth, SplashHeight, {34, 38, 24, 255}, {12, 14, 8, 255});
    constexpr int Tile = 70;
    for (int ring = 0; ring < 7; ++ring) {
        for (int column = -3; column <= 3; ++column) {
            const int cx = CentreX + column * 122 + ((ring % 2) ? 61 : 0);
            const int cy = CentreY - 318 + ring * 106;
            const auto tile = Hexagon(cx, cy, Tile);
            canvas.FillPolygon(tile,
                               {static_cast<uint8_t>(70 + ring * 6), static_cast<uint8_t>(80 + ring * 4), 46, 255});
            canvas.StrokePolyline(tile, 3, {24, 28, 16, 255}, true);
        }
    }
    const auto rim = Hexagon(CentreX, CentreY, 300);
    canvas.StrokePolyline(rim, 14, {206, 176, 92, 255}, true);
    std::array<SPoint, 10> star{};
    for (int point = 0; point < 10; ++point) {
        const double radius = (point % 2 == 0) ? 170.0 : 68.0;
        const double angle = (36.0 * point - 90.0) * 3.14159265358979323846 / 180.0;
        star[static_cast<std::size_t>(point)] = {CentreX + static_cast<int>(std::lround(radius * std::cos(angle))),
                                                 CentreY + static_cast<int>(std::lround(radius * std::sin(angle)))};
    }
    canvas.FillPolygon(star, {232, 204, 110, 255});
    canvas.StrokePolyline(star, 4, {120, 92, 30, 255}, true);
}

// A moor at dusk under a faint map grid: the credits' and the loading
// screen's background.
void PaintCredits(CCanvas& canvas)
{
    canvas.FillVerticalGradient(0, 0, SplashWidth, 640, {58, 70, 92, 255}, {196, 150, 98, 255});
    canvas.FillCircle(1380, 520, 90, {250, 214, 140, 255});
    const SPoint farHills[] = {{0, 600},    {260, 540},  {520, 580},  {820, 520},           {1120, 570},
                               {1440, 530}, {1720, 580}, {1920, 560}, {1920, SplashHeight}, {0, SplashHeight}};
    canvas.FillPolygon(farHills, {78, 86, 70, 255});
    const SPoint nearHills[] = {{0, 760},    {300, 700},  {640, 740},           {980, 690},       {1320, 750},
                                {1640, 700}, {1920, 740}, {1920, SplashHeight}, {0, SplashHeight}};
    canvas.FillPolygon(nearHills, {50, 58, 38, 255});
    canvas.FillVerticalGradient(0, 860, SplashWidth, SplashHeight - 860, {40, 46, 30, 255}, {20, 24, 14, 255});
    for (int row = 0; row < 12; ++row) {
        for (int column = 0; column < 18; ++column) {
            const int cx = column * 112 + ((row % 2) ? 56 : 0);
            const auto tile = Hexagon(cx, row * 97, 64);
            canvas.StrokePolyline(tile, 1, {255, 255, 240, 26}, true);
        }
    }
}

// Baseline JPEG of the canvas; false with a message naming the path.
bool WriteJpeg(const CCanvas& canvas, const std::filesystem::path& path, std::string& error)
{
    std::vector<uint8_t> rgb = canvas.RgbPixels();
    jpeg_compress_struct compress{};
    jpeg_error_mgr errors{};
    compress.err = jpeg_std_error(&errors);
    jpeg_create_compress(&compress);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&compress, &buffer, &size);
    compress.image_width = static_cast<JDIMENSION>(canvas.GetWidth());
    compress.image_height = static_cast<JDIMENSION>(canvas.GetHeight());
    compress.input_components = 3;
    compress.in_color_space = JCS_RGB;
    jpeg_set_defaults(&compress);
    jpeg_set_quality(&compress, JpegQuality, TRUE);
    jpeg_start_compress(&compress, TRUE);
    const std::size_t rowBytes = static_cast<std::size_t>(canvas.GetWidth()) * 3;
    while (compress.next_scanline < compress.image_height) {
        JSAMPROW row = rgb.data() + compress.next_scanline * rowBytes;
        jpeg_write_scanlines(&compress, &row, 1);
    }
    jpeg_finish_compress(&compress);
    jpeg_destroy_compress(&compress);
    std::filesystem::create_directories(path.parent_path());
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(buffer), static_cast<std::streamsize>(size));
    std::free(buffer);
    if (!file) {
        error = path.string() + ": cannot write the file";
        return false;
    }
    return true;
}

} // namespace

bool PaintSplashPictures(const CPictureFolders& folders, std::string& error)
{
    CCanvas studio(SplashWidth, SplashHeight);
    PaintStudioMark(studio);
    CCanvas game(SplashWidth, SplashHeight);
    PaintGameMark(game);
    CCanvas credits(SplashWidth, SplashHeight);
    PaintCredits(credits);
    return folders.Write(studio, "graphics/splash/quillstone.png", error) &&
           folders.Write(game, "graphics/splash/dravmoor.png", error) &&
           WriteJpeg(credits, folders.GetInstallationFile("graphics/gui/menus/Menu_Credits.jpg"), error);
}

} // namespace PictureBuilder
