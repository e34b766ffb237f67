// One picture being painted: a premultiplied ARGB surface drawn with integer
// geometry only, so two builds give the same pixels, saved as a PNG file.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;

namespace PictureBuilder {

struct SColor {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t a = 255;
};

struct SPoint {
    int x = 0;
    int y = 0;
};

class CCanvas {
public:
    // Transparent black; sizes below 1 count as 1.
    CCanvas(int width, int height);
    ~CCanvas();
    CCanvas(const CCanvas&) = delete;
    CCanvas& operator=(const CCanvas&) = delete;

    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }

    void FillRect(int x, int y, int width, int height, SColor color);
    void FillPolygon(std::span<const SPoint> points, SColor color);
    // An open line through the points, or closed back to the first one.
    void StrokePolyline(std::span<const SPoint> points, int lineWidth, SColor color, bool closed = false);
    void FillCircle(int cx, int cy, int radius, SColor color);
    void StrokeCircle(int cx, int cy, int radius, int lineWidth, SColor color);
    // A disc shading from inner at the centre to outer at the rim.
    void FillRadial(int cx, int cy, int radius, SColor inner, SColor outer);
    void FillVerticalGradient(int x, int y, int width, int height, SColor top, SColor bottom);
    // The whole source picture scaled into the rectangle (smoothly filtered).
    void DrawScaled(const CCanvas& source, int x, int y, int width, int height);
    // The source picture at (x, y), only as opaque as the mask picture
    // placed there: both halves of a sheet can share one mask exactly.
    void DrawThroughMask(const CCanvas& source, const CCanvas& mask, int x, int y);
    // Rows of the lower half become the upper half's mirror image, so the
    // picture is exactly the same read upside down.
    void MirrorTopToBottom();

    // Drawing between EnterCell and LeaveCell is clipped to the rectangle and
    // measured from its top-left corner: one frame of a sheet. Cells nest.
    void EnterCell(int x, int y, int width, int height);
    // Within the current cell, clips further to the polygon.
    void ClipToPolygon(std::span<const SPoint> points);
    void LeaveCell();

    // Writes the PNG file; false with a message naming the path.
    [[nodiscard]] bool Save(const std::string& path, std::string& error) const;
    // The pixels as RGB rows from the top, alpha dropped, for writers of
    // formats without transparency (JPEG).
    std::vector<uint8_t> RgbPixels() const;

private:
    void SetColor(SColor color);
    void TracePolygon(std::span<const SPoint> points, bool closed);

    cairo_surface_t* m_surface; // owned
    cairo_t* m_context;         // owned
    int m_width;
    int m_height;
    int m_cellDepth = 0;
};

} // namespace PictureBuilder
