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
    m_dimensions = 2;
}

CImage::CImage(int format, int width, int height, int depth, std::unique_ptr<std::uint8_t[]> pixels)
    : m_format(format == FormatRgba ? FormatRgba : FormatRgb)
    , m_width(NotNegative(width))
    , m_height(NotNegative(height))
    , m_depth(NotNegative(depth))
    , m_dimensions(3)
    , m_pixelCount(static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height) *
                   static_cast<std::size_t>(m_depth))
    , m_pixels(std::move(pixels))
{
    FindSmallestAlpha();
}

void CImage::SetData(std::unique_ptr<std::uint8_t[]> pixels)
{
    m_pixels = std::move(pixels);
    FindSmallestAlpha();
}

void CImage::FindSmallestAlpha()
{
    m_smallestAlpha = 255;
    if (m_format != FormatRgba || !m_pixels) {
        return;
    }
    for (std::size_t i = 0; i < m_pixelCount && m_smallestAlpha > 0; ++i) {
        m_smallestAlpha = std::min(m_smallestAlpha, m_pixels[i * 4 + 3]);
    }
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
