/*
 * Keeps a rotation, a translation and a uniform scale as separate parts and derives the 4x4 matrix
 * from them only on request. Setters and Multiply change the parts and mark the matrix stale;
 * GetMatrix rebuilds it once and then serves the cached copy. Code that changes a part directly
 * must set matrixChanged and clear identity as well.
 */
#include "engine/rendering/math/CTransform.h"

CTransform::CTransform()
    : matrix{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}
    , rotation{1, 0, 0, 0, 1, 0, 0, 0, 1}
    , translation{0.0f, 0.0f, 0.0f}
    , scale(1.0f)
    , identity(true)
    , matrixChanged(false)
    , padding{0, 0}
{}

void CTransform::SetTranslation(const CVector3& value)
{
    translation = value;
    matrixChanged = true;
    identity = false;
}

void CTransform::SetScale(float value)
{
    scale = value;
    matrixChanged = true;
    identity = false;
}

void CTransform::GetMatrix(float out[16])
{
    // Scale multiplies only the 3x3 part; translation goes unscaled into the last column, elements
    // 3, 7 and 11.
    if (matrixChanged) {
        const float t[3] = {translation.x, translation.y, translation.z};
        for (int row = 0; row < 3; ++row) {
            for (int column = 0; column < 3; ++column) {
                matrix[row * 4 + column] = scale * rotation[row * 3 + column];
            }
            matrix[row * 4 + 3] = t[row];
        }
        matrix[12] = 0.0f;
        matrix[13] = 0.0f;
        matrix[14] = 0.0f;
        matrix[15] = 1.0f;
        matrixChanged = false;
    }
    for (int i = 0; i < 16; ++i) {
        out[i] = matrix[i];
    }
}

void CTransform::Multiply(const CTransform& a, const CTransform& b)
{
    // Copying the whole record also takes over its cached matrix and stale flag, which stay
    // consistent with the copied parts.
    if (a.identity) {
        *this = b;
        return;
    }
    if (b.identity) {
        *this = a;
        return;
    }
    // Everything is computed into locals first, so this may alias a or b.
    const float bt[3] = {b.translation.x, b.translation.y, b.translation.z};
    float moved[3];
    for (int row = 0; row < 3; ++row) {
        const float* r = &a.rotation[row * 3];
        moved[row] = r[0] * bt[0] + r[1] * bt[1] + r[2] * bt[2];
    }
    float product[9];
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            product[row * 3 + column] = a.rotation[row * 3 + 0] * b.rotation[0 * 3 + column] +
                                        a.rotation[row * 3 + 1] * b.rotation[1 * 3 + column] +
                                        a.rotation[row * 3 + 2] * b.rotation[2 * 3 + column];
        }
    }
    // The offset of b passes through a's rotation and scale before a's own is added. With no
    // rotation, a.scale 2, a.translation.x 1 and b.translation.x 3 give 1 + 2 * 3 = 7.
    const CVector3 newTranslation{a.translation.x + a.scale * moved[0], a.translation.y + a.scale * moved[1],
                                  a.translation.z + a.scale * moved[2]};
    const float newScale = a.scale * b.scale;
    translation = newTranslation;
    for (int i = 0; i < 9; ++i) {
        rotation[i] = product[i];
    }
    scale = newScale;
    matrixChanged = true;
    identity = false;
}
