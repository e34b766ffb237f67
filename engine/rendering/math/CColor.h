// An RGBA colour of four floats, each meant to lie in 0..1; opaque white by default.
#pragma once

#include <cstdint>

struct CColor {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    CColor() = default;
    CColor(float red, float green, float blue, float alpha);
    CColor(std::uint8_t red, std::uint8_t green, std::uint8_t blue, std::uint8_t alpha);
    explicit CColor(std::uint32_t argb);

    // a = bits 24..31, r = 16..23, g = 8..15, b = 0..7.
    void SetArgb(std::uint32_t argb);
    // Channels are clamped to 0..1 before packing, so no channel spills into the next.
    std::uint32_t ToArgb() const;

    static CColor FromBytes(std::uint8_t red, std::uint8_t green, std::uint8_t blue, std::uint8_t alpha);
    static CColor FromFloats(float red, float green, float blue, float alpha);
    // t = 1 gives first, t = 0 gives second.
    static CColor Lerp(const CColor& first, const CColor& second, float t);
};
