// Draws a silhouette in its own frame of reference (forward along the
// facing, sideways to its right) into one frame of a six-facing sheet, seen
// slightly from above: across-screen distances are squeezed.
#pragma once

#include "tools/picture_builder/CCanvas.h"

#include <initializer_list>

namespace PictureBuilder {

// A point of the silhouette: forward and sideways in pixels.
struct SLocal {
    double forward = 0.0;
    double side = 0.0;
};

class CFacingPen {
public:
    // Facing 0 east, 1 north-east, 2 north-west, 3 west, 4 south-west,
    // 5 south-east; anchor is the ground point under the silhouette.
    CFacingPen(CCanvas& canvas, SPoint anchor, int facing, double scale);

    // Filled with a dark outline.
    void Polygon(std::initializer_list<SLocal> points, SColor fill) const;
    void Box(double back, double front, double left, double right, SColor fill) const;
    void Disc(SLocal center, double radius, SColor fill) const;
    void Line(SLocal from, SLocal to, int width, SColor color) const;
    // The same pen lifted by pixels straight up the screen (flying things,
    // towers); their shadow stays on the ground.
    CFacingPen Raised(int pixels) const;

private:
    SPoint Place(SLocal point) const;

    CCanvas& m_canvas;
    SPoint m_anchor;
    double m_cos;
    double m_sin;
    double m_scale;
    SColor m_outline = {16, 16, 14, 255};
};

} // namespace PictureBuilder
