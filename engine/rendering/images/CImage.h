// Decoded pixels: format 0 RGB (3 bytes), 1 RGBA (4 bytes), rows from the
// top, no padding. An image without pixels (a file that failed) is 0 x 0
// unless its maker said otherwise, and is still safe to bind.
#pragma once

#include "engine/rendering/resources/CRenderResource.h"

#include <atomic>
#include <cstdint>
#include <memory>

namespace Rendering {

class CImage : public CRenderResource {
public:
    enum : int {
        FormatRgb = 0,
        FormatRgba = 1
    };

    // Takes the pixels, which hold width x height (x depth) pixels of the format.
    CImage(int format, int width, int height, std::unique_ptr<std::uint8_t[]> pixels);
    CImage(int format, int width, int height, int depth, std::unique_ptr<std::uint8_t[]> pixels);

    int GetFormat() const { return m_format; }
    // dimension 0 width, 1 height, 2 depth.
    int GetSize(int dimension) const;
    int GetDimensionCount() const { return m_dimensions; }
    std::size_t GetPixelCount() const { return m_pixelCount; }
    const std::uint8_t* GetData() const { return m_pixels.get(); }
    void FreeData() { m_pixels.reset(); }
    // The new pixels must match the recorded format and size.
    void SetData(std::unique_ptr<std::uint8_t[]> pixels);
    int GetBytesPerPixel() const { return BytesPerPixel(m_format); }
    // The smallest alpha of any texel (255 without alpha): no filtered
    // sample of the picture falls below it. Found when first asked: most
    // pictures cut into tiles are never asked.
    std::uint8_t GetSmallestAlpha() const;

    static int BytesPerPixel(int format) { return format == FormatRgba ? 4 : 3; }

private:
    int m_format;
    int m_width;
    int m_height;
    int m_depth;
    int m_dimensions;
    std::size_t m_pixelCount;
    std::unique_ptr<std::uint8_t[]> m_pixels;
    // NotFound until asked; a worker and the main thread may both ask.
    mutable std::atomic<int> m_smallestAlpha{NotFound};

    static constexpr int NotFound = -1;
    std::uint8_t FindSmallestAlpha() const;
};

} // namespace Rendering
