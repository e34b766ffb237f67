/*
 * Turns attribute kinds into float counts and into byte offsets inside one interleaved vertex,
 * ordered position, normal, colours, texture coordinates. The setters recompute every offset,
 * since a change of one attribute shifts those behind it.
 */
#include "engine/rendering/resources/CVertexFormat.h"

namespace {

int ThreeOrFour(int kind)
{
    return kind == 1 ? 3 : kind == 2 ? 4 : 0;
}

// An out-of-range kind becomes 0, meaning absent, not the nearest limit: 5 with a highest of 4
// gives 0.
int Clamped(int kind, int highest)
{
    return kind >= 0 && kind <= highest ? kind : 0;
}

void Place(int floats, int& offset, int& next)
{
    // An absent attribute gets -1 and takes no room, so the next one starts where it would have.
    offset = floats > 0 ? next : -1;
    next += 4 * floats;
}

} // namespace

CVertexFormat::CVertexFormat()
{
    ComputeOffsets();
}

void CVertexFormat::SetPosition(int kind)
{
    positionKind = Clamped(kind, 2);
    ComputeOffsets();
}

void CVertexFormat::SetTexCoord(int set, int kind)
{
    if (set < 0 || set > 2) {
        return;
    }
    texCoordKinds[set] = Clamped(kind, 4);
    ComputeOffsets();
}

void CVertexFormat::SetColor(int color, int kind)
{
    if (color < 0 || color > 1) {
        return;
    }
    colorKinds[color] = Clamped(kind, 2);
    ComputeOffsets();
}

int CVertexFormat::GetPositionFloats() const
{
    return ThreeOrFour(positionKind);
}
int CVertexFormat::GetNormalFloats() const
{
    return ThreeOrFour(normalKind);
}
int CVertexFormat::GetTexCoordFloats(int set) const
{
    // Here the kind is itself the number of floats, 0 to 4.
    return texCoordKinds[set];
}
int CVertexFormat::GetColorFloats(int color) const
{
    return ThreeOrFour(colorKinds[color]);
}

int CVertexFormat::GetTotalFloats() const
{
    return GetPositionFloats() + GetNormalFloats() + GetColorFloats(0) + GetColorFloats(1) + GetTexCoordFloats(0) +
           GetTexCoordFloats(1) + GetTexCoordFloats(2);
}

void CVertexFormat::ComputeOffsets()
{
    // For three position floats, a four-float first colour and two floats in texture set 0, the
    // offsets are 0, 12 and 28, and the vertex ends at byte 36.
    int next = 0;
    Place(GetPositionFloats(), positionOffset, next);
    Place(GetNormalFloats(), normalOffset, next);
    Place(GetColorFloats(0), colorOffsets[0], next);
    Place(GetColorFloats(1), colorOffsets[1], next);
    for (int set = 0; set < 3; ++set) {
        Place(GetTexCoordFloats(set), texCoordOffsets[set], next);
    }
}
