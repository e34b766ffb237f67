/*
 * Checks a transform's composition, its cached matrix and its byte layout, with plain 4x4 matrix
 * arithmetic as the reference. Multiply combines rotation, translation and scale and leaves the
 * matrix marked as changed, and GetMatrix then has to deliver the up-to-date one. An identity
 * operand takes a separate path that copies the other side whole.
 */
#include "engine/rendering/math/CTransform.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

void ExpectSameTransform(const CTransform& actual, const CTransform& expected)
{
    // 29 floats and two flag bytes make 118; the two bytes after them are padding and may differ
    // between equal transforms.
    EXPECT_EQ(std::memcmp(&actual, &expected, 118), 0);
}

// Row-major 4x4 product.
void MultiplyMatrices(const float* a, const float* b, float* out)
{
    // out must not overlap a or b, because its cells are written while the inputs are still being
    // read.
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k) {
                sum += a[r * 4 + k] * b[k * 4 + c];
            }
            out[r * 4 + c] = sum;
        }
    }
}

CTransform Rotated(const float* rotation, const CVector3& translation, float scale)
{
    CTransform t;
    // This bypasses the setters, so the two calls below are what has to take the transform out of
    // its identity state.
    std::memcpy(t.rotation, rotation, sizeof t.rotation);
    t.SetTranslation(translation);
    t.SetScale(scale);
    return t;
}

// Read by rows: the first turns the x axis onto y, the second the y axis onto z.
const float kQuarterTurnZ[9] = {0, -1, 0, 1, 0, 0, 0, 0, 1};
const float kQuarterTurnX[9] = {1, 0, 0, 0, 0, -1, 0, 1, 0};

TEST(CTransformTest, StartsAsTheIdentity)
{
    CTransform t;
    float m[16];
    t.GetMatrix(m);
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(m[i], i % 5 == 0 ? 1.0f : 0.0f);
    }
    EXPECT_TRUE(t.identity);
    EXPECT_FALSE(t.matrixChanged);
    EXPECT_EQ(t.scale, 1.0f);
}

TEST(CTransformTest, RebuildsTheMatrixFromScaleRotationAndTranslation)
{
    CTransform t = Rotated(kQuarterTurnZ, {3, 4, 5}, 2);
    EXPECT_FALSE(t.identity);
    float m[16];
    t.GetMatrix(m);
    // Scale applies to the rotation part only (-1 * 2 = -2); the translation fills the last column
    // unscaled.
    const float expected[16] = {0, -2, 0, 3, 2, 0, 0, 4, 0, 0, 2, 5, 0, 0, 0, 1};
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(m[i], expected[i]) << i;
    }
}

TEST(CTransformTest, IdentityOnEitherSideCopiesTheOtherWithItsFlags)
{
    const CTransform identity;
    CTransform other = Rotated(kQuarterTurnZ, {1, 2, 3}, 4);
    other.identity = false;
    other.matrixChanged = true;
    other.matrix[5] = 42.0f; // a stale cache must be copied as it is

    CTransform left;
    left.Multiply(identity, other);
    ExpectSameTransform(left, other);
    CTransform right;
    right.Multiply(other, identity);
    ExpectSameTransform(right, other);
}

TEST(CTransformTest, CompositionEqualsTheProductOfTheMatrices)
{
    CTransform a = Rotated(kQuarterTurnZ, {10, -2, 1}, 2);
    CTransform b = Rotated(kQuarterTurnX, {1, 2, 3}, 0.5f);
    float ma[16], mb[16], expected[16];
    a.GetMatrix(ma);
    b.GetMatrix(mb);
    MultiplyMatrices(ma, mb, expected);

    CTransform plain;
    // a acts on b's translation: (1, 2, 3) turns to (-2, 1, 3), doubles to (-4, 2, 6) and is moved
    // to (6, 0, 7).
    plain.Multiply(a, b);
    CTransform aliasA = a;
    // With the result stored over an operand, Multiply must not read a field it has already
    // overwritten.
    aliasA.Multiply(aliasA, b);
    CTransform aliasB = b;
    aliasB.Multiply(a, aliasB);
    for (CTransform* t : {&plain, &aliasA, &aliasB}) {
        EXPECT_TRUE(t->matrixChanged);
        EXPECT_FALSE(t->identity);
        float m[16];
        t->GetMatrix(m);
        for (int i = 0; i < 16; ++i) {
            EXPECT_FLOAT_EQ(m[i], expected[i]) << i;
        }
    }
}

TEST(CTransformTest, StoredBlockMatchesTheFileLayout)
{
    unsigned char block[120];
    const auto put = [&block](int offset, float value) { std::memcpy(block + offset, &value, 4); };
    for (int i = 0; i < 16; ++i) {
        put(i * 4, static_cast<float>(i) + 0.5f);
    }
    for (int i = 0; i < 9; ++i) {
        // Negative values, so that rotation and matrix cannot be mistaken for each other.
        put(64 + i * 4, static_cast<float>(-i));
    }
    put(100, 7.0f);
    put(104, 8.0f);
    put(108, 9.0f);
    put(112, 2.5f);
    block[116] = 0;
    block[117] = 1;
    // Junk in the padding; the final comparison stops before it.
    block[118] = 0xAB;
    block[119] = 0xCD;

    CTransform t;
    std::memcpy(&t, block, sizeof block);
    EXPECT_EQ(t.matrix[15], 15.5f);
    EXPECT_EQ(t.rotation[8], -8.0f);
    EXPECT_EQ(t.translation.x, 7.0f);
    EXPECT_EQ(t.translation.z, 9.0f);
    EXPECT_EQ(t.scale, 2.5f);
    EXPECT_FALSE(t.identity);
    EXPECT_TRUE(t.matrixChanged);

    unsigned char written[120];
    std::memcpy(written, &t, sizeof written);
    EXPECT_EQ(std::memcmp(written, block, 118), 0);
}

} // namespace
