// The placement of a node relative to its parent: rotation, translation and a
// uniform scale, with a cached row-major 4x4 matrix. Save games store the
// record as one 120-byte little-endian block, so its layout is fixed.
#pragma once

#include "engine/rendering/math/CVector3.h"

#include <cstddef>
#include <cstdint>

struct CTransform {
    float matrix[16];  // cached, row-major; valid unless matrixChanged
    float rotation[9]; // row-major 3x3
    CVector3 translation;
    float scale;
    bool identity;           // set: the identity, whatever the other fields hold
    bool matrixChanged;      // set: matrix must be rebuilt before it is handed out
    std::uint8_t padding[2]; // stored as 0, ignored on reading

    CTransform();

    void SetTranslation(const CVector3& value);
    void SetScale(float value);
    // Rebuilds the cached matrix when it is stale, then copies it out.
    void GetMatrix(float out[16]);
    // This = a composed with b (b applied first); this may be a or b.
    void Multiply(const CTransform& a, const CTransform& b);
};

static_assert(sizeof(float) == 4 && sizeof(bool) == 1);
static_assert(sizeof(CTransform) == 120);
static_assert(offsetof(CTransform, matrix) == 0);
static_assert(offsetof(CTransform, rotation) == 64);
static_assert(offsetof(CTransform, translation) == 100);
static_assert(offsetof(CTransform, scale) == 112);
static_assert(offsetof(CTransform, identity) == 116);
static_assert(offsetof(CTransform, matrixChanged) == 117);
