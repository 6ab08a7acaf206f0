// Quaternion maths. Anything that feeds back into gameplay decisions is worked in double and rounded once.
#include "engine/math/quaternion.h"

#include <cmath>
#include <initializer_list>

namespace engine
{
namespace
{

constexpr double PI_D = 3.14159265358979323846;
constexpr double DEG2RAD_D = PI_D / 180.0;
constexpr double RAD2DEG_D = 180.0 / PI_D;

// Below this cos(pitch) the yaw and roll axes coincide and only their sum is defined. Small enough that
// folding the roll into the yaw moves a rotated vector by at most ~2e-6.
constexpr double GIMBAL_LOCK_COS = 1e-6;

// Slerp snaps to the target within this many degrees. Larger than float rounding noise (~1e-5 degrees),
// so a repeated fractional step always gets there.
constexpr double SLERP_SNAP_DEGREES = 1e-4;

struct QuatD
{
    double x, y, z, w;
};

QuatD ToDouble(Quaternion _q)
{
    return {_q.x, _q.y, _q.z, _q.w};
}

Quaternion ToFloat(const QuatD& _q)
{
    return {static_cast<float>(_q.x), static_cast<float>(_q.y), static_cast<float>(_q.z),
            static_cast<float>(_q.w)};
}

QuatD Multiply(const QuatD& _a, const QuatD& _b)
{
    return {_a.w * _b.x + _a.x * _b.w + _a.y * _b.z - _a.z * _b.y,
            _a.w * _b.y - _a.x * _b.z + _a.y * _b.w + _a.z * _b.x,
            _a.w * _b.z + _a.x * _b.y - _a.y * _b.x + _a.z * _b.w,
            _a.w * _b.w - _a.x * _b.x - _a.y * _b.y - _a.z * _b.z};
}

double Length(const QuatD& _q)
{
    return std::sqrt(_q.x * _q.x + _q.y * _q.y + _q.z * _q.z + _q.w * _q.w);
}

// A zero quaternion has no orientation; treat it as the identity rather than dividing by zero.
QuatD NormalizedD(const QuatD& _q)
{
    const double length = Length(_q);
    if (length == 0.0 || !std::isfinite(length))
    {
        return {0.0, 0.0, 0.0, 1.0};
    }
    return {_q.x / length, _q.y / length, _q.z / length, _q.w / length};
}

QuatD AxisRotation(double _degrees, double _ax, double _ay, double _az)
{
    const double half = _degrees * DEG2RAD_D * 0.5;
    // Most Euler turns leave one or two axes at zero; sin(+-0) is +-0 and cos(0) is 1 exactly, so the
    // library call can be skipped without changing a bit.
    if (half == 0.0)
    {
        return {_ax * half, _ay * half, _az * half, 1.0};
    }
    const double s = std::sin(half);
    return {_ax * s, _ay * s, _az * s, std::cos(half)};
}

// Angles come out of double maths in any range; wrap them to [0, 360) in float. The last step catches
// tiny negatives such as -1e-6 that round to exactly 360 when added.
float WrapDegrees(double _degrees)
{
    float value = std::fmod(static_cast<float>(_degrees), 360.0f);
    if (value < 0.0f)
    {
        value += 360.0f;
    }
    if (value >= 360.0f || value == 0.0f)
    {
        value = 0.0f;  // also turns -0 into +0
    }
    return value;
}

// Rotation matrix (row-major) to quaternion, choosing the largest diagonal term for stability.
QuatD FromBasis(double _m00, double _m01, double _m02, double _m10, double _m11, double _m12, double _m20,
                double _m21, double _m22)
{
    const double trace = _m00 + _m11 + _m22;
    QuatD q{};
    if (trace > 0.0)
    {
        const double s = 2.0 * std::sqrt(trace + 1.0);
        q = {(_m21 - _m12) / s, (_m02 - _m20) / s, (_m10 - _m01) / s, 0.25 * s};
    }
    else if (_m00 > _m11 && _m00 > _m22)
    {
        const double s = 2.0 * std::sqrt(1.0 + _m00 - _m11 - _m22);
        q = {0.25 * s, (_m01 + _m10) / s, (_m02 + _m20) / s, (_m21 - _m12) / s};
    }
    else if (_m11 > _m22)
    {
        const double s = 2.0 * std::sqrt(1.0 + _m11 - _m00 - _m22);
        q = {(_m01 + _m10) / s, 0.25 * s, (_m12 + _m21) / s, (_m02 - _m20) / s};
    }
    else
    {
        const double s = 2.0 * std::sqrt(1.0 + _m22 - _m00 - _m11);
        q = {(_m02 + _m20) / s, (_m12 + _m21) / s, 0.25 * s, (_m10 - _m01) / s};
    }
    return NormalizedD(q);
}

}  // namespace

Quaternion Quaternion::Euler(float _x, float _y, float _z)
{
    const QuatD yaw = AxisRotation(_y, 0.0, 1.0, 0.0);
    const QuatD pitch = AxisRotation(_x, 1.0, 0.0, 0.0);
    const QuatD roll = AxisRotation(_z, 0.0, 0.0, 1.0);
    return ToFloat(Multiply(Multiply(yaw, pitch), roll));
}

Vector3 Quaternion::EulerAngles() const
{
    const QuatD q = NormalizedD(ToDouble(*this));
    // Rotation matrix entries m<row><col> of Ry * Rx * Rz; only the ones the decomposition reads.
    const double m00 = 1.0 - 2.0 * (q.y * q.y + q.z * q.z);
    const double m02 = 2.0 * (q.x * q.z + q.w * q.y);
    const double m10 = 2.0 * (q.x * q.y + q.w * q.z);
    const double m11 = 1.0 - 2.0 * (q.x * q.x + q.z * q.z);
    const double m12 = 2.0 * (q.y * q.z - q.w * q.x);
    const double m20 = 2.0 * (q.x * q.z - q.w * q.y);
    const double m22 = 1.0 - 2.0 * (q.x * q.x + q.y * q.y);

    // m12 = -sin(pitch), (m02, m22) = cos(pitch) * (sin, cos)(yaw), (m10, m11) = cos(pitch) * (sin,
    // cos)(roll). atan2 rather than asin keeps pitch accurate next to +-90.
    const double cosPitch = std::hypot(m02, m22);
    const double pitch = std::atan2(-m12, cosPitch);
    double yaw = 0.0;
    double roll = 0.0;
    if (cosPitch < GIMBAL_LOCK_COS)
    {
        yaw = std::atan2(-m20, m00);
    }
    else
    {
        yaw = std::atan2(m02, m22);
        roll = std::atan2(m10, m11);
    }
    return {WrapDegrees(pitch * RAD2DEG_D), WrapDegrees(yaw * RAD2DEG_D), WrapDegrees(roll * RAD2DEG_D)};
}

Quaternion Quaternion::AngleAxis(float _degrees, Vector3 _axis)
{
    const double ax = _axis.x, ay = _axis.y, az = _axis.z;
    const double length = std::sqrt(ax * ax + ay * ay + az * az);
    if (length == 0.0)
    {
        return Identity();
    }
    return ToFloat(AxisRotation(_degrees, ax / length, ay / length, az / length));
}

Quaternion Quaternion::LookRotation(Vector3 _forward, Vector3 _up)
{
    const Vector3 forward = _forward.Normalized();
    if (forward == Vector3::Zero())
    {
        return Identity();
    }
    const Vector3 right = Vector3::Cross(_up, forward).Normalized();
    if (right == Vector3::Zero())
    {
        // Up is parallel to forward; any roll is as good as another.
        return FromToRotation(Vector3::Forward(), forward);
    }
    const Vector3 up = Vector3::Cross(forward, right);
    // The columns of the rotation matrix are the rotated Right, Up and Forward axes.
    return ToFloat(FromBasis(right.x, up.x, forward.x, right.y, up.y, forward.y, right.z, up.z, forward.z));
}

Quaternion Quaternion::FromToRotation(Vector3 _from, Vector3 _to)
{
    // Normalised in double: float normalisation leaves exactly opposite inputs a few ulps short of -1,
    // which would slip past the half-turn case below.
    double from[3] = {_from.x, _from.y, _from.z};
    double to[3] = {_to.x, _to.y, _to.z};
    for (double* v : {from, to})
    {
        const double length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
        if (length == 0.0)
        {
            return Identity();
        }
        v[0] /= length;
        v[1] /= length;
        v[2] /= length;
    }
    const double dot = from[0] * to[0] + from[1] * to[1] + from[2] * to[2];
    if (1.0 + dot < 1e-12)
    {
        // Opposite directions: half a turn about any axis perpendicular to from.
        const Vector3 direction{static_cast<float>(from[0]), static_cast<float>(from[1]),
                                static_cast<float>(from[2])};
        Vector3 axis = Vector3::Cross(Vector3::Right(), direction);
        if (axis.SqrMagnitude() < 1e-6f)
        {
            axis = Vector3::Cross(Vector3::Up(), direction);
        }
        return AngleAxis(180.0f, axis);
    }
    const double cx = from[1] * to[2] - from[2] * to[1];
    const double cy = from[2] * to[0] - from[0] * to[2];
    const double cz = from[0] * to[1] - from[1] * to[0];
    return ToFloat(NormalizedD({cx, cy, cz, 1.0 + dot}));
}

Quaternion Quaternion::Inverse(Quaternion _rotation)
{
    const float lengthSquared = Dot(_rotation, _rotation);
    const Quaternion conjugate{-_rotation.x, -_rotation.y, -_rotation.z, _rotation.w};
    if (lengthSquared == 0.0f || lengthSquared == 1.0f)
    {
        return conjugate;
    }
    const float scale = 1.0f / lengthSquared;
    return {conjugate.x * scale, conjugate.y * scale, conjugate.z * scale, conjugate.w * scale};
}

Quaternion Quaternion::Normalized() const
{
    return ToFloat(NormalizedD(ToDouble(*this)));
}

float Quaternion::Angle(Quaternion _a, Quaternion _b)
{
    const QuatD a = ToDouble(_a);
    const QuatD relative = Multiply({-a.x, -a.y, -a.z, a.w}, ToDouble(_b));
    const double vectorPart =
        std::sqrt(relative.x * relative.x + relative.y * relative.y + relative.z * relative.z);
    return static_cast<float>(2.0 * std::atan2(vectorPart, std::abs(relative.w)) * RAD2DEG_D);
}

Quaternion Quaternion::Slerp(Quaternion _a, Quaternion _b, float _t)
{
    const double t = Mathf::Clamp01(_t);
    const QuatD a = NormalizedD(ToDouble(_a));
    QuatD b = NormalizedD(ToDouble(_b));
    if (a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w < 0.0)
    {
        b = {-b.x, -b.y, -b.z, -b.w};  // q and -q are the same rotation; take the short way
    }

    // Angle between the two 4D unit vectors, from chord lengths so it stays accurate when tiny.
    const QuatD difference{a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w};
    const QuatD sum{a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
    const double omega = 2.0 * std::atan2(Length(difference), Length(sum));
    const double sinOmega = std::sin(omega);
    double weightA = 1.0 - t;
    double weightB = t;
    if (sinOmega > 1e-12)
    {
        weightA = std::sin((1.0 - t) * omega) / sinOmega;
        weightB = std::sin(t * omega) / sinOmega;
    }
    const Quaternion result =
        ToFloat(NormalizedD({weightA * a.x + weightB * b.x, weightA * a.y + weightB * b.y,
                             weightA * a.z + weightB * b.z, weightA * a.w + weightB * b.w}));
    if (Angle(result, _b) < SLERP_SNAP_DEGREES)
    {
        return _b;
    }
    return result;
}

Quaternion Quaternion::Lerp(Quaternion _a, Quaternion _b, float _t)
{
    const double t = Mathf::Clamp01(_t);
    const QuatD a = ToDouble(_a);
    QuatD b = ToDouble(_b);
    if (a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w < 0.0)
    {
        b = {-b.x, -b.y, -b.z, -b.w};
    }
    return ToFloat(NormalizedD(
        {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t}));
}

Quaternion Quaternion::RotateTowards(Quaternion _from, Quaternion _to, float _maxDegrees)
{
    const float angle = Angle(_from, _to);
    if (angle == 0.0f || angle <= _maxDegrees)
    {
        return _to;
    }
    return Slerp(_from, _to, _maxDegrees / angle);
}

Quaternion operator*(Quaternion _a, Quaternion _b)
{
    return {_a.w * _b.x + _a.x * _b.w + _a.y * _b.z - _a.z * _b.y,
            _a.w * _b.y - _a.x * _b.z + _a.y * _b.w + _a.z * _b.x,
            _a.w * _b.z + _a.x * _b.y - _a.y * _b.x + _a.z * _b.w,
            _a.w * _b.w - _a.x * _b.x - _a.y * _b.y - _a.z * _b.z};
}

Vector3 operator*(Quaternion _rotation, Vector3 _point)
{
    // v' = v + w * t + q.xyz x t with t = 2 * (q.xyz x v): q v q* without building a matrix.
    const Vector3 axis{_rotation.x, _rotation.y, _rotation.z};
    const Vector3 t = Vector3::Cross(axis, _point) * 2.0f;
    return _point + t * _rotation.w + Vector3::Cross(axis, t);
}

}  // namespace engine
