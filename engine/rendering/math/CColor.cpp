/*
 * Converts colours between four floats and a packed 32-bit value, and blends two colours.
 * Unpacking divides each byte by 255; packing clamps, scales by 255 and drops the fraction. Floats
 * given directly to a constructor are stored unclamped.
 */
#include "engine/rendering/math/CColor.h"

namespace {

float ByteToFloat(std::uint32_t byte)
{
    // The mask lets SetArgb pass shifted words that still carry higher channels.
    return static_cast<float>(byte & 0xFFu) / 255.0f;
}

std::uint32_t FloatToByte(float channel)
{
    const float scaled = channel * 255.0f;
    // The negated test also sends NaN to 0.
    if (!(scaled > 0.0f)) {
        return 0;
    }
    // Clamping comes before the cast because converting a float outside the target's range is
    // undefined. The cast truncates: 0.5 scales to 127.5 and becomes 127.
    if (scaled >= 255.0f) {
        return 255;
    }
    return static_cast<std::uint32_t>(scaled);
}

} // namespace

CColor::CColor(float red, float green, float blue, float alpha)
    : r(red)
    , g(green)
    , b(blue)
    , a(alpha)
{}

CColor::CColor(std::uint8_t red, std::uint8_t green, std::uint8_t blue, std::uint8_t alpha)
    : r(ByteToFloat(red))
    , g(ByteToFloat(green))
    , b(ByteToFloat(blue))
    , a(ByteToFloat(alpha))
{}

CColor::CColor(std::uint32_t argb)
{
    SetArgb(argb);
}

void CColor::SetArgb(std::uint32_t argb)
{
    a = ByteToFloat(argb >> 24);
    r = ByteToFloat(argb >> 16);
    g = ByteToFloat(argb >> 8);
    b = ByteToFloat(argb);
}

std::uint32_t CColor::ToArgb() const
{
    return FloatToByte(a) << 24 | FloatToByte(r) << 16 | FloatToByte(g) << 8 | FloatToByte(b);
}

CColor CColor::FromBytes(std::uint8_t red, std::uint8_t green, std::uint8_t blue, std::uint8_t alpha)
{
    return CColor(red, green, blue, alpha);
}

CColor CColor::FromFloats(float red, float green, float blue, float alpha)
{
    return CColor(red, green, blue, alpha);
}

CColor CColor::Lerp(const CColor& first, const CColor& second, float t)
{
    // The weight t belongs to first: with t = 0.25, red 1 in first and 0 in second give 0.25. A t
    // outside 0..1 extrapolates.
    const float s = 1.0f - t;
    return CColor(t * first.r + s * second.r, t * first.g + s * second.g, t * first.b + s * second.b,
                  t * first.a + s * second.a);
}
