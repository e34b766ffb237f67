// The next smaller level of a picture's mipmap chain, built on the CPU: the
// driver's own mipmap pass compiles shaders the first time each kind of
// picture is uploaded, which costs far more than this loop.
#pragma once

#include <cstdint>
#include <memory>

namespace Rendering {

// The level below width x height: each side halved (rounded down, at least
// 1), each texel the rounded mean of the 2 x 2 block above it. An odd last
// column or row is left out, as GL's mipmap sizes do; a side of 1 stays 1.
// bytesPerPixel is 3 or 4; pixels hold width x height rows without padding.
std::unique_ptr<std::uint8_t[]> HalveImage(const std::uint8_t* pixels, int width, int height, int bytesPerPixel);

// The size of the level below a side of the given length.
constexpr int HalvedSide(int side)
{
    return side > 1 ? side / 2 : 1;
}

} // namespace Rendering
