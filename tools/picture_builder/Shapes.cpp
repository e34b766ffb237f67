#include "tools/picture_builder/Shapes.h"

#include <cmath>

namespace PictureBuilder {

std::vector<SPoint> ArcPoints(SPoint center, int radiusX, int radiusY, int fromDegrees, int toDegrees, int stepDegrees)
{
    std::vector<SPoint> points;
    const int step = stepDegrees > 0 ? stepDegrees : 15;
    for (int degrees = fromDegrees; degrees <= toDegrees; degrees += step) {
        const double radians = degrees * Pi / 180.0;
        points.push_back({center.x + static_cast<int>(std::lround(radiusX * std::cos(radians))),
                          center.y + static_cast<int>(std::lround(radiusY * std::sin(radians)))});
    }
    return points;
}

SPoint Turned(SPoint origin, double radians, double forward, double sideways)
{
    const double x = origin.x + forward * std::cos(radians) - sideways * std::sin(radians);
    const double y = origin.y + forward * std::sin(radians) + sideways * std::cos(radians);
    return {static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y))};
}

} // namespace PictureBuilder
