// How each terrain of the levels' legends looks on the map: a base colour
// and marks (tufts, trees, mounds, peaks, sand grains, waves) scattered by a
// seed, painted into one hexagon.
#pragma once

#include "tools/picture_builder/CCanvas.h"
#include "tools/picture_builder/HexShape.h"

#include <cstdint>
#include <string>

namespace PictureBuilder {

bool HasTerrainLook(const std::string& terrain);

// Paints the hexagon around centre; the caller clips to it. Nothing for a
// terrain without a look (see HasTerrainLook).
void PaintTerrainLook(CCanvas& canvas, const std::string& terrain, SPoint centre, const SHexGeometry& hex,
                      uint32_t seed);

} // namespace PictureBuilder
