// PNG from memory to 8-bit RGBA (palettes, grey and 16-bit channels included).
#pragma once

#include "engine/rendering/images/SDecodedImage.h"

#include <cstddef>

namespace Rendering {

SDecodedImage DecodePng(const std::uint8_t* data, std::size_t size);

} // namespace Rendering
