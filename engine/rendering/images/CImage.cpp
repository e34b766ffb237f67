#include "engine/rendering/images/CImage.h"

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
{}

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
