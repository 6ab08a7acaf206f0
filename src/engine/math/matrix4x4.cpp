// Matrix products, inverse and projection builders.
#include "engine/math/matrix4x4.h"

#include <cmath>

namespace engine
{

// Builds, combines, inverts and applies 4x4 matrices. Translation sits in column 3 and vectors
// multiply from the right, so in a * b the right-hand matrix acts first. Builders start from the
// identity or from Zero and write just the entries they need. Inverse and Determinant share
// Adjugate, which works in double, while the point and vector methods go through operator* with w
// set to 1 or 0.
Matrix4x4::Matrix4x4(Vector4 _column0, Vector4 _column1, Vector4 _column2, Vector4 _column3)
{
    SetColumn(0, _column0);
    SetColumn(1, _column1);
    SetColumn(2, _column2);
    SetColumn(3, _column3);
}

Matrix4x4 Matrix4x4::Zero()
{
    Matrix4x4 result;
    for (float& value : result.m_values)
    {
        value = 0.0f;
    }
    return result;
}

Matrix4x4 Matrix4x4::Translate(Vector3 _offset)
{
    Matrix4x4 result;
    result(0, 3) = _offset.x;
    result(1, 3) = _offset.y;
    result(2, 3) = _offset.z;
    return result;
}

Matrix4x4 Matrix4x4::Rotate(Quaternion _rotation)
{
    // The formulas below hold only for a unit quaternion. A zero one normalises to the identity
    // and so gives the identity matrix. Example: 90 degrees about Y has y = w = 0.7071, so wy = yy
    // = 0.5, (0, 2) = 1 and (2, 2) = 0, which turns +Z into +X.
    const Quaternion q = _rotation.Normalized();
    const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    Matrix4x4 result;
    result(0, 0) = 1.0f - 2.0f * (yy + zz);
    result(0, 1) = 2.0f * (xy - wz);
    result(0, 2) = 2.0f * (xz + wy);
    result(1, 0) = 2.0f * (xy + wz);
    result(1, 1) = 1.0f - 2.0f * (xx + zz);
    result(1, 2) = 2.0f * (yz - wx);
    result(2, 0) = 2.0f * (xz - wy);
    result(2, 1) = 2.0f * (yz + wx);
    result(2, 2) = 1.0f - 2.0f * (xx + yy);
    return result;
}

Matrix4x4 Matrix4x4::Scale(Vector3 _scale)
{
    Matrix4x4 result;
    result(0, 0) = _scale.x;
    result(1, 1) = _scale.y;
    result(2, 2) = _scale.z;
    return result;
}

Matrix4x4 Matrix4x4::TRS(Vector3 _position, Quaternion _rotation, Vector3 _scale)
{
    Matrix4x4 result = Rotate(_rotation);
    const float scale[3] = {_scale.x, _scale.y, _scale.z};
    for (int column = 0; column < 3; ++column)
    {
        // Scaling whole columns equals Rotate * Scale without a full product. Scaling rows instead
        // would apply the scale after the rotation and shear rotated objects.
        for (int row = 0; row < 3; ++row)
        {
            result(row, column) *= scale[column];
        }
    }
    result(0, 3) = _position.x;
    result(1, 3) = _position.y;
    result(2, 3) = _position.z;
    return result;
}

Matrix4x4 Matrix4x4::Perspective(float _fovYDegrees, float _aspect, float _near, float _far)
{
    // Degrees times pi / 360 is half the angle in radians; a 90 degree field of view gives 1 /
    // tan(45) = 1. The angle and _aspect must not be 0, and _near and _far must differ.
    const double focal = 1.0 / std::tan(static_cast<double>(_fovYDegrees) * (3.14159265358979323846 / 360.0));
    const double depth = static_cast<double>(_far) - _near;
    Matrix4x4 result = Zero();
    result(0, 0) = static_cast<float>(focal / _aspect);
    result(1, 1) = static_cast<float>(focal);
    // z_ndc = (A * z + B) / z with A, B chosen so near -> -1 and far -> +1; w_clip = +z (looking along +Z).
    result(2, 2) = static_cast<float>((static_cast<double>(_far) + _near) / depth);
    // Example: near 1 and far 3 give A = 2 and B = -3, so z = 1 maps to (2 - 3) / 1 = -1 and z = 3
    // to (6 - 3) / 3 = 1.
    result(2, 3) = static_cast<float>(-2.0 * _far * _near / depth);
    // Starting from Zero leaves (3, 3) at 0, so w is z alone; the identity's 1 there would make it
    // z + 1.
    result(3, 2) = 1.0f;
    return result;
}

Matrix4x4 Matrix4x4::Ortho(float _left, float _right, float _bottom, float _top, float _near, float _far)
{
    // Each pair of bounds must differ, since its difference is a divisor below.
    const double width = static_cast<double>(_right) - _left;
    const double height = static_cast<double>(_top) - _bottom;
    const double depth = static_cast<double>(_far) - _near;
    Matrix4x4 result;
    result(0, 0) = static_cast<float>(2.0 / width);
    result(1, 1) = static_cast<float>(2.0 / height);
    result(2, 2) = static_cast<float>(2.0 / depth);
    // Moves the middle of the range to 0. With left 0 and right 800, x = 800 gives 2 * 800 / 800 -
    // 1 = 1 and x = 0 gives -1.
    result(0, 3) = static_cast<float>(-(static_cast<double>(_right) + _left) / width);
    result(1, 3) = static_cast<float>(-(static_cast<double>(_top) + _bottom) / height);
    result(2, 3) = static_cast<float>(-(static_cast<double>(_far) + _near) / depth);
    return result;
}

Vector4 Matrix4x4::GetColumn(int _index) const
{
    // The index is not checked and must be 0..3. A column is four neighbouring floats, while a
    // row's elements lie four apart.
    return {m_values[_index * 4 + 0], m_values[_index * 4 + 1], m_values[_index * 4 + 2],
            m_values[_index * 4 + 3]};
}

void Matrix4x4::SetColumn(int _index, Vector4 _column)
{
    m_values[_index * 4 + 0] = _column.x;
    m_values[_index * 4 + 1] = _column.y;
    m_values[_index * 4 + 2] = _column.z;
    m_values[_index * 4 + 3] = _column.w;
}

Vector4 Matrix4x4::GetRow(int _index) const
{
    const Matrix4x4& self = *this;
    return {self(_index, 0), self(_index, 1), self(_index, 2), self(_index, 3)};
}

void Matrix4x4::SetRow(int _index, Vector4 _row)
{
    Matrix4x4& self = *this;
    self(_index, 0) = _row.x;
    self(_index, 1) = _row.y;
    self(_index, 2) = _row.z;
    self(_index, 3) = _row.w;
}

namespace
{

// Cofactor expansion over 2x2 sub-determinants of the top and bottom row pairs, in double.
// Fills _adjugate (column-major, same layout as the matrix) and returns the determinant.
double Adjugate(const float* _m, double* _adjugate)
{
    auto at = [_m](int _row, int _column) { return static_cast<double>(_m[_column * 4 + _row]); };
    // s0..s5 come from rows 0 and 1, c0..c5 from rows 2 and 3, both over column pairs 01, 02, 03,
    // 12, 13, 23 in that order.
    const double s0 = at(0, 0) * at(1, 1) - at(1, 0) * at(0, 1);
    const double s1 = at(0, 0) * at(1, 2) - at(1, 0) * at(0, 2);
    const double s2 = at(0, 0) * at(1, 3) - at(1, 0) * at(0, 3);
    const double s3 = at(0, 1) * at(1, 2) - at(1, 1) * at(0, 2);
    const double s4 = at(0, 1) * at(1, 3) - at(1, 1) * at(0, 3);
    const double s5 = at(0, 2) * at(1, 3) - at(1, 2) * at(0, 3);
    const double c5 = at(2, 2) * at(3, 3) - at(3, 2) * at(2, 3);
    const double c4 = at(2, 1) * at(3, 3) - at(3, 1) * at(2, 3);
    const double c3 = at(2, 1) * at(3, 2) - at(3, 1) * at(2, 2);
    const double c2 = at(2, 0) * at(3, 3) - at(3, 0) * at(2, 3);
    const double c1 = at(2, 0) * at(3, 2) - at(3, 0) * at(2, 2);
    const double c0 = at(2, 0) * at(3, 1) - at(3, 0) * at(2, 1);

    // Each top minor meets the bottom minor of the two columns it leaves out, such as s0 (columns
    // 0, 1) with c5 (columns 2, 3).
    const double determinant = s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0;
    if (_adjugate == nullptr)
    {
        return determinant;
    }

    // The entries are cofactors already transposed but not yet divided by the determinant; the
    // caller does that.
    auto set = [_adjugate](int _row, int _column, double _value) { _adjugate[_column * 4 + _row] = _value; };
    set(0, 0, at(1, 1) * c5 - at(1, 2) * c4 + at(1, 3) * c3);
    set(0, 1, -at(0, 1) * c5 + at(0, 2) * c4 - at(0, 3) * c3);
    set(0, 2, at(3, 1) * s5 - at(3, 2) * s4 + at(3, 3) * s3);
    set(0, 3, -at(2, 1) * s5 + at(2, 2) * s4 - at(2, 3) * s3);
    set(1, 0, -at(1, 0) * c5 + at(1, 2) * c2 - at(1, 3) * c1);
    set(1, 1, at(0, 0) * c5 - at(0, 2) * c2 + at(0, 3) * c1);
    set(1, 2, -at(3, 0) * s5 + at(3, 2) * s2 - at(3, 3) * s1);
    set(1, 3, at(2, 0) * s5 - at(2, 2) * s2 + at(2, 3) * s1);
    set(2, 0, at(1, 0) * c4 - at(1, 1) * c2 + at(1, 3) * c0);
    set(2, 1, -at(0, 0) * c4 + at(0, 1) * c2 - at(0, 3) * c0);
    set(2, 2, at(3, 0) * s4 - at(3, 1) * s2 + at(3, 3) * s0);
    set(2, 3, -at(2, 0) * s4 + at(2, 1) * s2 - at(2, 3) * s0);
    set(3, 0, -at(1, 0) * c3 + at(1, 1) * c1 - at(1, 2) * c0);
    set(3, 1, at(0, 0) * c3 - at(0, 1) * c1 + at(0, 2) * c0);
    set(3, 2, -at(3, 0) * s3 + at(3, 1) * s1 - at(3, 2) * s0);
    set(3, 3, at(2, 0) * s3 - at(2, 1) * s1 + at(2, 2) * s0);
    return determinant;
}

}  // namespace

Matrix4x4 Matrix4x4::Inverse() const
{
    double adjugate[16];
    const double determinant = Adjugate(m_values, adjugate);
    // Tested before the division. Only an exact zero counts as singular, so a nearly singular
    // matrix still gets an inverse, possibly with huge entries. Infinite or NaN entries make the
    // determinant non-finite and end here too.
    if (determinant == 0.0 || !std::isfinite(determinant))
    {
        return Zero();
    }
    Matrix4x4 result;
    for (int i = 0; i < 16; ++i)
    {
        // Both arrays share one layout, so a flat index is enough. For a uniform scale of 2 the
        // determinant is 8 and the first adjugate entry 4, giving 0.5.
        result.m_values[i] = static_cast<float>(adjugate[i] / determinant);
    }
    return result;
}

Matrix4x4 Matrix4x4::Transpose() const
{
    Matrix4x4 result;
    for (int row = 0; row < 4; ++row)
    {
        for (int column = 0; column < 4; ++column)
        {
            result(column, row) = (*this)(row, column);
        }
    }
    return result;
}

float Matrix4x4::Determinant() const
{
    // Rounding to float can turn a tiny determinant into 0 although Inverse, which tests the
    // double, still succeeds: a uniform scale of 1e-16 has determinant 1e-48.
    return static_cast<float>(Adjugate(m_values, nullptr));
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 _point) const
{
    const Vector4 clip = *this * Vector4(_point, 1.0f);
    // After Perspective, w is the view-space z, so a point at z = 0 has no finite result and one
    // behind the camera divides by a negative w.
    return {clip.x / clip.w, clip.y / clip.w, clip.z / clip.w};
}

Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 _point) const
{
    // Drops w undivided, which matches MultiplyPoint only when the bottom row is 0, 0, 0, 1.
    return (*this * Vector4(_point, 1.0f)).XYZ();
}

Vector3 Matrix4x4::MultiplyVector(Vector3 _vector) const
{
    // With w = 0 the translation column adds nothing. The result is not normalised, so its length
    // follows the scale.
    return (*this * Vector4(_vector, 0.0f)).XYZ();
}

Matrix4x4 operator*(const Matrix4x4& _a, const Matrix4x4& _b)
{
    // A separate result keeps both operands intact while they are read, so m = m * n works.
    Matrix4x4 result;
    for (int row = 0; row < 4; ++row)
    {
        for (int column = 0; column < 4; ++column)
        {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k)
            {
                sum += _a(row, k) * _b(k, column);
            }
            result(row, column) = sum;
        }
    }
    return result;
}

Vector4 operator*(const Matrix4x4& _m, Vector4 _v)
{
    return {_m(0, 0) * _v.x + _m(0, 1) * _v.y + _m(0, 2) * _v.z + _m(0, 3) * _v.w,
            _m(1, 0) * _v.x + _m(1, 1) * _v.y + _m(1, 2) * _v.z + _m(1, 3) * _v.w,
            _m(2, 0) * _v.x + _m(2, 1) * _v.y + _m(2, 2) * _v.z + _m(2, 3) * _v.w,
            _m(3, 0) * _v.x + _m(3, 1) * _v.y + _m(3, 2) * _v.z + _m(3, 3) * _v.w};
}

bool operator==(const Matrix4x4& _a, const Matrix4x4& _b)
{
    for (int i = 0; i < 16; ++i)
    {
        // Exact comparison without tolerance: 0 equals -0, and a matrix holding NaN is unequal
        // even to itself.
        if (_a.Data()[i] != _b.Data()[i])
        {
            return false;
        }
    }
    return true;
}

}  // namespace engine
