// Points of curved and turned shapes, rounded to whole pixels so that every
// painter keeps to integer geometry.
#pragma once

#include "tools/picture_builder/CCanvas.h"

#include <vector>

namespace PictureBuilder {

constexpr double Pi = 3.14159265358979323846;

// An elliptic arc from one angle to another (degrees, 0 = right, y down, so
// 90 points down), a point every stepDegrees.
std::vector<SPoint> ArcPoints(SPoint center, int radiusX, int radiusY, int fromDegrees, int toDegrees,
                              int stepDegrees = 15);

// The point reached from origin going forward along a direction (radians,
// y down) and sideways to its right.
SPoint Turned(SPoint origin, double radians, double forward, double sideways);

} // namespace PictureBuilder
