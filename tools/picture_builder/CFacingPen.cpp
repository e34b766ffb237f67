/*
 * Turns shapes given as forward and sideways distances into screen points and paints them on a
 * canvas with a dark outline. Place does the conversion for every shape, using the sine and cosine
 * fixed at construction. The pen borrows the canvas, which must outlive it and its raised copies.
 */
#include "tools/picture_builder/CFacingPen.h"

#include "tools/picture_builder/Shapes.h"

#include <cmath>
#include <vector>

namespace PictureBuilder {

namespace {

// Screen angles of the facings, y down.
constexpr int FacingDegrees[6] = {0, -60, -120, 180, 120, 60};
// How much the view from above squeezes the across-screen direction.
constexpr double Squeeze = 0.7;

} // namespace

CFacingPen::CFacingPen(CCanvas& canvas, SPoint anchor, int facing, double scale)
    : m_canvas(canvas)
    , m_anchor(anchor)
    , m_cos(std::cos(FacingDegrees[((facing % 6) + 6) % 6] * Pi / 180.0))
    , m_sin(std::sin(FacingDegrees[((facing % 6) + 6) % 6] * Pi / 180.0))
    , m_scale(scale)
{}

SPoint CFacingPen::Place(SLocal point) const
{
    const double f = point.forward * m_scale;
    const double s = point.side * m_scale;
    const double x = f * m_cos - s * m_sin;
    // Only y is squeezed, after the rotation. At scale 1, facing 1 puts a point 10 forward at (5,
    // -6), since -8.66 * 0.7 is -6.06.
    const double y = (f * m_sin + s * m_cos) * Squeeze;
    return {m_anchor.x + static_cast<int>(std::lround(x)), m_anchor.y + static_cast<int>(std::lround(y))};
}

void CFacingPen::Polygon(std::initializer_list<SLocal> points, SColor fill) const
{
    std::vector<SPoint> placed;
    for (const SLocal& point : points) {
        placed.push_back(Place(point));
    }
    // Stroked before filling: the fill hides the inner half, leaving one pixel of outline.
    m_canvas.StrokePolyline(placed, 2, m_outline, true);
    m_canvas.FillPolygon(placed, fill);
}

void CFacingPen::Box(double back, double front, double left, double right, SColor fill) const
{
    Polygon({{back, left}, {front, left}, {front, right}, {back, right}}, fill);
}

void CFacingPen::Disc(SLocal center, double radius, SColor fill) const
{
    const SPoint at = Place(center);
    const int r = static_cast<int>(std::lround(radius * m_scale));
    m_canvas.FillCircle(at.x, at.y, r + 1, m_outline);
    m_canvas.FillCircle(at.x, at.y, r, fill);
}

void CFacingPen::Line(SLocal from, SLocal to, int width, SColor color) const
{
    const SPoint ends[] = {Place(from), Place(to)};
    m_canvas.StrokePolyline(ends, width + 2, m_outline);
    m_canvas.StrokePolyline(ends, width, color);
}

CFacingPen CFacingPen::Raised(int pixels) const
{
    CFacingPen raised = *this;
    raised.m_anchor.y -= pixels;
    return raised;
}

} // namespace PictureBuilder
