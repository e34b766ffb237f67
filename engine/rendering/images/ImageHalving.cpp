#include "engine/rendering/images/ImageHalving.h"

#include <cstddef>

namespace Rendering {

std::vector<std::uint8_t> HalveImage(const std::uint8_t* pixels, int width, int height, int bytesPerPixel)
{
    const int halfWidth = HalvedSide(width);
    const int halfHeight = HalvedSide(height);
    const auto rowBytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(bytesPerPixel);
    // A side of 1 averages its one texel with itself.
    const std::size_t nextColumn = width > 1 ? static_cast<std::size_t>(bytesPerPixel) : 0;
    const std::size_t nextRow = height > 1 ? rowBytes : 0;
    std::vector<std::uint8_t> half(static_cast<std::size_t>(halfWidth) * static_cast<std::size_t>(halfHeight) *
                                   static_cast<std::size_t>(bytesPerPixel));
    std::uint8_t* out = half.data();
    for (int y = 0; y < halfHeight; ++y) {
        const std::uint8_t* top = pixels + static_cast<std::size_t>(height > 1 ? 2 * y : y) * rowBytes;
        const std::uint8_t* bottom = top + nextRow;
        for (int x = 0; x < halfWidth; ++x) {
            const std::size_t at = static_cast<std::size_t>(width > 1 ? 2 * x : x) * bytesPerPixel;
            for (int channel = 0; channel < bytesPerPixel; ++channel) {
                const std::size_t left = at + static_cast<std::size_t>(channel);
                const unsigned sum = top[left] + top[left + nextColumn] + bottom[left] + bottom[left + nextColumn];
                *out++ = static_cast<std::uint8_t>((sum + 2) / 4);
            }
        }
    }
    return half;
}

} // namespace Rendering
