// JPEG from memory to 8-bit RGB; grey pictures are widened, CMYK is refused.
#pragma once

#include "engine/rendering/images/SDecodedImage.h"

#include <cstddef>

namespace Rendering {

SDecodedImage DecodeJpeg(const std::uint8_t* data, std::size_t size);

} // namespace Rendering
