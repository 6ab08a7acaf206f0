// Matrix transforms and projections: composition order, inverse, memory layout and clip-space depth.
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>

#include "engine/math/matrix4x4.h"
#include "math_test_helpers.h"

namespace
{

using engine::Matrix4x4;
using engine::Quaternion;
using engine::Vector3;
using engine::Vector4;
using engine_test::VectorNear;

::testing::AssertionResult MatrixNear(const char* _actualText, const char* _expectedText, const char*,
                                      const Matrix4x4& _actual, const Matrix4x4& _expected, float _tolerance)
{
    // Stops at the first entry out of tolerance, in row order, so the message gives one position
    // together with both whole matrices.
    for (int row = 0; row < 4; ++row)
    {
        for (int column = 0; column < 4; ++column)
        {
            if (std::abs(_actual(row, column) - _expected(row, column)) > _tolerance)
            {
                return ::testing::AssertionFailure()
                       << _actualText << " = " << engine_test::Describe(_actual) << " differs from "
                       << _expectedText << " = " << engine_test::Describe(_expected) << " at (" << row << ", "
                       << column << ")";
            }
        }
    }
    return ::testing::AssertionSuccess();
}

// A dense matrix with a non-trivial bottom row, so inverse is exercised beyond the affine case.
Matrix4x4 DenseMatrix()
{
    return Matrix4x4({2, 1, 0, 0.5f}, {-1, 3, 2, 0}, {0.5f, 0, 4, 1}, {3, -2, 1, 2});
}

// One transform and a sample point to send through it; the Euler angles are in degrees.
struct TrsCase
{
    Vector3 position;
    Vector3 euler;
    Vector3 scale;
    Vector3 point;
};

// The rows go from the identity to mixed angles and uneven scales. In the second, Forward scaled
// by 2 and yawed 90 degrees is (2, 0, 0), which moves to (7, -2, 1). No scale may be 0, because
// the inverse test uses these rows too and such a matrix has no inverse.
const TrsCase TRS_CASES[] = {
    {{0, 0, 0}, {0, 0, 0}, {1, 1, 1}, {1, 2, 3}},
    {{5, -2, 1}, {0, 90, 0}, {2, 2, 2}, {0, 0, 1}},
    {{1, 2, 3}, {30, -45, 60}, {1, 3, 0.5f}, {-2, 0.5f, 4}},
    {{-10, 0, 7}, {170, 10, -80}, {0.25f, 4, 2}, {3, 3, -3}},
};

TEST(Matrix4x4, TrsScalesThenRotatesThenTranslates)
{
    for (const TrsCase& c : TRS_CASES)
    {
        SCOPED_TRACE(engine_test::Describe(c.euler));
        const Quaternion rotation = Quaternion::Euler(c.euler);
        const Matrix4x4 trs = Matrix4x4::TRS(c.position, rotation, c.scale);
        // The expected point comes from quaternion and vector maths alone, so it does not depend
        // on the matrix code under test.
        const Vector3 expected = rotation * Vector3::Scale(c.scale, c.point) + c.position;
        EXPECT_PRED_FORMAT3(VectorNear, trs.MultiplyPoint(c.point), expected, 1e-4f);
        // The bottom row of a TRS matrix is 0, 0, 0, 1, so w stays 1 and the form without a
        // projective divide must give the same point.
        EXPECT_PRED_FORMAT3(VectorNear, trs.MultiplyPoint3x4(c.point), expected, 1e-4f);
        // Directions ignore the translation.
        EXPECT_PRED_FORMAT3(VectorNear, trs.MultiplyVector(c.point),
                            rotation * Vector3::Scale(c.scale, c.point), 1e-4f);
        // Read from the right: the scale touches the point first and the translation last. Any
        // other order would let the scale or the turn act on the translation too.
        const Matrix4x4 composed =
            Matrix4x4::Translate(c.position) * Matrix4x4::Rotate(rotation) * Matrix4x4::Scale(c.scale);
        EXPECT_PRED_FORMAT3(MatrixNear, trs, composed, 1e-5f);
        // A rotation has determinant 1 and a translation changes nothing, so only the scales
        // count: 1 * 3 * 0.5 = 1.5 for the third row.
        EXPECT_NEAR(trs.Determinant(), c.scale.x * c.scale.y * c.scale.z, 1e-4f);
    }
}

TEST(Matrix4x4, ProductAppliesRightOperandFirst)
{
    const Matrix4x4 move = Matrix4x4::Translate({10, 0, 0});
    const Matrix4x4 turn = Matrix4x4::Rotate(Quaternion::Euler(0, 90, 0));
    // Turn Forward to Right, then move: (11, 0, 0). Moving first gives (10, 0, 1), turned to (1, 0, -10).
    EXPECT_PRED_FORMAT3(VectorNear, (move * turn).MultiplyPoint(Vector3::Forward()), Vector3(11, 0, 0),
                        1e-5f);
    EXPECT_PRED_FORMAT3(VectorNear, (turn * move).MultiplyPoint(Vector3::Forward()), Vector3(1, 0, -10),
                        1e-5f);

    const Matrix4x4 a = DenseMatrix();
    const Matrix4x4 b = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(20, 40, 60), {2, 1, 0.5f});
    const Vector3 p{0.5f, -1.0f, 2.0f};
    // The dense matrix gives a w other than 1, so MultiplyPoint has to divide by it. Applying the
    // matrices one by one still matches the product, because dividing early only rescales the
    // homogeneous vector and the final divide cancels that.
    EXPECT_PRED_FORMAT3(VectorNear, (a * b).MultiplyPoint(p), a.MultiplyPoint(b.MultiplyPoint(p)), 1e-4f);
    // Compared exactly, since multiplying by 1 and adding 0 cause no rounding.
    EXPECT_EQ(Matrix4x4::Identity() * a, a);
    EXPECT_EQ(a * Matrix4x4::Identity(), a);
}

TEST(Matrix4x4, RotateMatchesQuaternionRotation)
{
    // No component is 0, so all three columns of the rotation affect the result.
    const Vector3 v{0.3f, -1.2f, 2.5f};
    for (const Vector3 euler :
         {Vector3(0, 90, 0), Vector3(90, 0, 0), Vector3(12, 200, -75), Vector3(-89, 1, 359)})
    {
        SCOPED_TRACE(engine_test::Describe(euler));
        const Quaternion q = Quaternion::Euler(euler);
        EXPECT_PRED_FORMAT3(VectorNear, Matrix4x4::Rotate(q).MultiplyVector(v), q * v, 1e-5f);
    }
}

TEST(Matrix4x4, InverseUndoesTheTransform)
{
    // The dense and perspective matrices have bottom rows other than 0, 0, 0, 1, so a shortcut
    // meant for affine matrices would fail on them.
    const Matrix4x4 matrices[] = {DenseMatrix(), Matrix4x4::Perspective(60.0f, 16.0f / 9.0f, 0.3f, 1000.0f),
                                  Matrix4x4::Ortho(-4, 4, -3, 3, 0.1f, 50)};
    for (const TrsCase& c : TRS_CASES)
    {
        const Matrix4x4 trs = Matrix4x4::TRS(c.position, Quaternion::Euler(c.euler), c.scale);
        EXPECT_PRED_FORMAT3(MatrixNear, trs * trs.Inverse(), Matrix4x4::Identity(), 1e-5f);
        EXPECT_PRED_FORMAT3(VectorNear, trs.Inverse().MultiplyPoint(trs.MultiplyPoint(c.point)), c.point,
                            1e-4f);
    }
    for (const Matrix4x4& m : matrices)
    {
        SCOPED_TRACE(engine_test::Describe(m));
        // The inverse is tried on both sides. In exact maths one side implies the other, but the
        // rounding errors differ.
        EXPECT_PRED_FORMAT3(MatrixNear, m * m.Inverse(), Matrix4x4::Identity(), 1e-5f);
        EXPECT_PRED_FORMAT3(MatrixNear, m.Inverse() * m, Matrix4x4::Identity(), 1e-5f);
    }
    // The determinant of an inverse is the reciprocal of the original's, here about 0.0404.
    EXPECT_NEAR(DenseMatrix().Determinant(), 24.75f, 1e-4f);
    EXPECT_NEAR(DenseMatrix().Inverse().Determinant(), 1.0f / 24.75f, 1e-6f);

    // Flattened onto a plane: no inverse, reported as the zero matrix.
    const Matrix4x4 flat = Matrix4x4::Scale({1, 0, 1});
    // Dividing by this zero determinant would fill the inverse with infinities or NaN. The zero
    // matrix is a result that callers can test for.
    EXPECT_EQ(flat.Determinant(), 0.0f);
    EXPECT_EQ(flat.Inverse(), Matrix4x4::Zero());
}

TEST(Matrix4x4, StorageIsColumnMajor)
{
    // Three different numbers, so a swapped order or a transposed layout would show in the
    // elements read below.
    const Matrix4x4 move = Matrix4x4::Translate({7, 8, 9});
    EXPECT_EQ(move.GetColumn(3), Vector4(7, 8, 9, 1));
    EXPECT_EQ(move(0, 3), 7.0f);
    // The renderer uploads Data() as-is, so translation must sit in elements 12..14.
    EXPECT_EQ(move.Data()[12], 7.0f);
    EXPECT_EQ(move.Data()[13], 8.0f);
    EXPECT_EQ(move.Data()[14], 9.0f);
    EXPECT_EQ(move.Data()[15], 1.0f);

    Matrix4x4 m = Matrix4x4::Zero();
    m.SetColumn(1, {1, 2, 3, 4});
    // The order of the two writes matters because they cross at row 2, column 1, where the later
    // one wins.
    m.SetRow(2, {5, 6, 7, 8});
    EXPECT_EQ(m(0, 1), 1.0f);
    EXPECT_EQ(m(2, 1), 6.0f);  // the row write replaced the column's 3
    EXPECT_EQ(m(3, 1), 4.0f);
    EXPECT_EQ(m.GetRow(2), Vector4(5, 6, 7, 8));
    // Element (row, column) sits at column * 4 + row, so (3, 1) is element 7 and (2, 3) is element
    // 14.
    EXPECT_EQ(m.Data()[1 * 4 + 3], 4.0f);
    EXPECT_EQ(m.Data()[3 * 4 + 2], 8.0f);
}

TEST(Matrix4x4, TransposeSwapsRowsAndColumns)
{
    const Matrix4x4 a = DenseMatrix();
    const Matrix4x4 t = a.Transpose();
    for (int row = 0; row < 4; ++row)
    {
        EXPECT_EQ(t.GetColumn(row), a.GetRow(row));
    }
    const Matrix4x4 b = Matrix4x4::TRS({1, -1, 2}, Quaternion::Euler(10, 20, 30), {1, 2, 3});
    // Transposing a product reverses its order. The tolerance is needed because the two sides add
    // up their terms differently.
    EXPECT_PRED_FORMAT3(MatrixNear, (a * b).Transpose(), b.Transpose() * a.Transpose(), 1e-5f);
    // Transposing only moves entries, so doing it twice must restore them exactly.
    EXPECT_EQ(t.Transpose(), a);
}

TEST(Matrix4x4, PerspectiveMapsNearAndFarToClipDepthEnds)
{
    struct Case
    {
        float fovY;
        float aspect;
        float nearPlane;
        float farPlane;
    };
    const Case cases[] = {
        {60.0f, 16.0f / 9.0f, 0.3f, 1000.0f}, {90.0f, 1.0f, 1.0f, 10.0f}, {35.0f, 0.5f, 0.01f, 50.0f}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.fovY);
        const Matrix4x4 projection = Matrix4x4::Perspective(c.fovY, c.aspect, c.nearPlane, c.farPlane);
        // Half the height of the view at depth 1, about 0.577 for 60 degrees. It grows in
        // proportion to depth, and the aspect ratio turns it into half the width.
        const float halfHeight = std::tan(c.fovY * 0.5f * engine::Mathf::DEG2RAD);
        // Top-right corner of each plane lands on the NDC corner; the camera looks along +Z.
        for (const float depth : {c.nearPlane, c.farPlane})
        {
            const Vector3 corner{depth * halfHeight * c.aspect, depth * halfHeight, depth};
            // Depth runs from -1 at the near plane to 1 at the far plane, the OpenGL convention.
            // Exact comparison works because depth is a copy of one of the two plane values.
            const float expectedZ = depth == c.nearPlane ? -1.0f : 1.0f;
            EXPECT_PRED_FORMAT3(VectorNear, projection.MultiplyPoint(corner), Vector3(1, 1, expectedZ),
                                1e-4f);
        }
        // Depth grows monotonically in between, and clip w is the view distance.
        const float midDepth = (c.nearPlane + c.farPlane) * 0.5f;
        // Depth is not spread evenly: with planes at 1 and 10, the midpoint 5.5 already lands near
        // 0.82, so most of the range is spent close to the camera.
        const float midZ = projection.MultiplyPoint({0, 0, midDepth}).z;
        EXPECT_GT(midZ, -1.0f);
        EXPECT_LT(midZ, 1.0f);
        // This w is what MultiplyPoint divides by, which makes distant things smaller.
        EXPECT_NEAR((projection * Vector4(Vector3(0, 0, midDepth), 1.0f)).w, midDepth, 1e-5f);
    }
}

TEST(Matrix4x4, OrthoMapsTheBoxOntoTheClipCube)
{
    // The box is off centre on each axis, so the offset terms are tested along with the scales.
    // Its centre is (1, 1, 10.5), which must land on the origin; depth is linear here, unlike in
    // the perspective case.
    const Matrix4x4 ortho = Matrix4x4::Ortho(-4.0f, 6.0f, -1.0f, 3.0f, 0.5f, 20.5f);
    EXPECT_PRED_FORMAT3(VectorNear, ortho.MultiplyPoint({-4, -1, 0.5f}), Vector3(-1, -1, -1), 1e-6f);
    EXPECT_PRED_FORMAT3(VectorNear, ortho.MultiplyPoint({6, 3, 20.5f}), Vector3(1, 1, 1), 1e-6f);
    EXPECT_PRED_FORMAT3(VectorNear, ortho.MultiplyPoint({1, 1, 10.5f}), Vector3(0, 0, 0), 1e-6f);
}

}  // namespace
