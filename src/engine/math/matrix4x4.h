// 4x4 float matrix for transforms and projections. Column-major storage, column vectors: M * v.
#pragma once

#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/math/vector4.h"

namespace engine
{

class Matrix4x4
{
public:
    // Defaults to the identity so an unset transform leaves things where they are.
    constexpr Matrix4x4() : m_values{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1} {}
    Matrix4x4(Vector4 _column0, Vector4 _column1, Vector4 _column2, Vector4 _column3);

    static constexpr Matrix4x4 Identity() { return {}; }
    static Matrix4x4 Zero();
    static Matrix4x4 Translate(Vector3 _offset);
    static Matrix4x4 Rotate(Quaternion _rotation);
    static Matrix4x4 Scale(Vector3 _scale);
    // Scales, then rotates, then translates: TRS * p == pos + rot * Scale(scale, p).
    static Matrix4x4 TRS(Vector3 _position, Quaternion _rotation, Vector3 _scale);

    // Projections into OpenGL-style clip space. View space is left-handed like the world: the camera
    // looks along +Z, so depth runs from _near to _far in front of it and maps to NDC z -1 .. +1.
    static Matrix4x4 Perspective(float _fovYDegrees, float _aspect, float _near, float _far);
    static Matrix4x4 Ortho(float _left, float _right, float _bottom, float _top, float _near, float _far);

    constexpr float operator()(int _row, int _column) const { return m_values[_column * 4 + _row]; }
    constexpr float& operator()(int _row, int _column) { return m_values[_column * 4 + _row]; }
    Vector4 GetColumn(int _index) const;
    void SetColumn(int _index, Vector4 _column);
    Vector4 GetRow(int _index) const;
    void SetRow(int _index, Vector4 _row);
    // Sixteen floats, column after column, ready for upload.
    constexpr const float* Data() const { return m_values; }

    // General inverse; a singular matrix gives the zero matrix.
    Matrix4x4 Inverse() const;
    Matrix4x4 Transpose() const;
    float Determinant() const;

    // Full transform with the perspective divide; use for projections.
    Vector3 MultiplyPoint(Vector3 _point) const;
    // Affine transform (ignores the bottom row); cheaper and enough for TRS matrices.
    Vector3 MultiplyPoint3x4(Vector3 _point) const;
    // Rotation and scale only; for directions.
    Vector3 MultiplyVector(Vector3 _vector) const;

    friend Matrix4x4 operator*(const Matrix4x4& _a, const Matrix4x4& _b);
    friend Vector4 operator*(const Matrix4x4& _m, Vector4 _v);
    friend bool operator==(const Matrix4x4& _a, const Matrix4x4& _b);
    friend bool operator!=(const Matrix4x4& _a, const Matrix4x4& _b) { return !(_a == _b); }

private:
    float m_values[16];
};

}  // namespace engine
