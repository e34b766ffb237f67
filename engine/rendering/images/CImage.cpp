/*
 * Holds decoded pixels with a format and size fixed at construction, and finds their smallest
 * alpha on demand. The result is cached until SetData replaces the pixels.
 */
#include "engine/rendering/images/CImage.h"

#include <algorithm>

namespace Rendering {
namespace {

int NotNegative(int value)
{
    return value > 0 ? value : 0;
}

} // namespace

CImage::CImage(int format, int width, int height, std::unique_ptr<std::uint8_t[]> pixels)
    : CImage(format, width, height, 1, std::move(pixels))
{
    // The delegated constructor has set 3; a flat picture differs from a volume of depth 1 by this
    // count alone.
    m_dimensions = 2;
}

// A format other than FormatRgba becomes RGB, and a negative side becomes 0, which makes the pixel
// count 0 as well. The count uses the clamped members, so they must stay declared before it.
CImage::CImage(int format, int width, int height, int depth, std::unique_ptr<std::uint8_t[]> pixels)
    : m_format(format == FormatRgba ? FormatRgba : FormatRgb)
    , m_width(NotNegative(width))
    , m_height(NotNegative(height))
    , m_depth(NotNegative(depth))
    , m_dimensions(3)
    , m_pixelCount(static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height) *
                   static_cast<std::size_t>(m_depth))
    , m_pixels(std::move(pixels))
{}

void CImage::SetData(std::unique_ptr<std::uint8_t[]> pixels)
{
    m_pixels = std::move(pixels);
    // The cached alpha described the old pixels.
    m_smallestAlpha = NotFound;
}

std::uint8_t CImage::GetSmallestAlpha() const
{
    // Two threads may both see NotFound and search; they store the same result as long as the
    // pixels are not replaced meanwhile.
    int smallest = m_smallestAlpha.load();
    if (smallest == NotFound) {
        smallest = FindSmallestAlpha();
        m_smallestAlpha = smallest;
    }
    return static_cast<std::uint8_t>(smallest);
}

std::uint8_t CImage::FindSmallestAlpha() const
{
    std::uint8_t smallest = 255;
    if (m_format != FormatRgba || !m_pixels) {
        return smallest;
    }
    // Runs without a branch inside go fast; a 0 ends the search early.
    constexpr std::size_t Run = 4096;
    // With 10000 pixels the runs start at 0, 4096 and 8192, the last holding 1808. A 0 is noticed
    // between runs, not inside one.
    for (std::size_t start = 0; start < m_pixelCount && smallest > 0; start += Run) {
        const std::size_t end = std::min(m_pixelCount, start + Run);
        for (std::size_t i = start; i < end; ++i) {
            smallest = std::min(smallest, m_pixels[i * 4 + 3]);
        }
    }
    return smallest;
}

int CImage::GetSize(int dimension) const
{
    switch (dimension) {
    case 0: return m_width;
    case 1: return m_height;
    case 2: return m_depth;
    default: return 0;
    }
}

} // namespace Rendering
