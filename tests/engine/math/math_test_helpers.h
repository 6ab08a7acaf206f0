// Readable failure output and tolerant comparisons shared by the maths tests.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <iomanip>
#include <ostream>
#include <sstream>
#include <string>

#include "engine/math/color.h"
#include "engine/math/color32.h"
#include "engine/math/mathf.h"
#include "engine/math/matrix4x4.h"
#include "engine/math/quaternion.h"
#include "engine/math/rect.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/math/vector3_int.h"
#include "engine/math/vector4.h"

namespace engine
{

// gtest finds these through ADL; nine digits show every float bit that matters.
inline void PrintTo(Vector2 _v, std::ostream* _os)
{
    *_os << std::setprecision(9) << "(" << _v.x << ", " << _v.y << ")";
}
// The precision stays set on the stream after this returns, so floats written to it later also
// show nine digits.
inline void PrintTo(Vector3 _v, std::ostream* _os)
{
    *_os << std::setprecision(9) << "(" << _v.x << ", " << _v.y << ", " << _v.z << ")";
}
// Integer components print in full, so no precision is set.
inline void PrintTo(Vector3Int _v, std::ostream* _os)
{
    *_os << "(" << _v.x << ", " << _v.y << ", " << _v.z << ")";
}
inline void PrintTo(Vector4 _v, std::ostream* _os)
{
    *_os << std::setprecision(9) << "(" << _v.x << ", " << _v.y << ", " << _v.z << ", " << _v.w << ")";
}
// The type name is printed because four bare numbers would look the same as a Vector4. The real
// part w comes last.
inline void PrintTo(Quaternion _q, std::ostream* _os)
{
    *_os << std::setprecision(9) << "Quaternion(" << _q.x << ", " << _q.y << ", " << _q.z << ", " << _q.w
         << ")";
}
inline void PrintTo(Color _c, std::ostream* _os)
{
    *_os << std::setprecision(9) << "Color(" << _c.r << ", " << _c.g << ", " << _c.b << ", " << _c.a << ")";
}
// The channels are bytes, which a stream would write as characters: 65 would appear as the letter
// A. Widening to int prints the number.
inline void PrintTo(Color32 _c, std::ostream* _os)
{
    *_os << "Color32(" << int{_c.r} << ", " << int{_c.g} << ", " << int{_c.b} << ", " << int{_c.a} << ")";
}
inline void PrintTo(const Rect& _r, std::ostream* _os)
{
    *_os << std::setprecision(9) << "Rect(" << _r.x << ", " << _r.y << ", " << _r.width << ", " << _r.height
         << ")";
}
// Prints row by row, as a matrix is written on paper, although it is stored by columns. The
// identity reads [1 0 0 0; 0 1 0 0; 0 0 1 0; 0 0 0 1].
inline void PrintTo(const Matrix4x4& _m, std::ostream* _os)
{
    *_os << std::setprecision(9) << "[";
    for (int row = 0; row < 4; ++row)
    {
        *_os << (row == 0 ? "" : "; ") << _m(row, 0) << " " << _m(row, 1) << " " << _m(row, 2) << " "
             << _m(row, 3);
    }
    *_os << "]";
}

}  // namespace engine

namespace engine_test
{

// Turns a value into text through the PrintTo overloads, so custom messages match gtest's own
// output. The call is qualified with engine::, which switches off argument-dependent lookup, so an
// overload for a new type must be declared above this template to be found.
template <typename T>
std::string Describe(const T& _value)
{
    // A stream of its own keeps the precision change away from the caller's message.
    std::ostringstream stream;
    engine::PrintTo(_value, &stream);
    return stream.str();
}

// Use as EXPECT_PRED_FORMAT3(VectorNear, actual, expected, tolerance).
inline ::testing::AssertionResult VectorNear(const char* _actualText, const char* _expectedText, const char*,
                                             engine::Vector3 _actual, engine::Vector3 _expected,
                                             float _tolerance)
{
    // Vector3::Approximately alone decides the result; the distance below is worked out only for
    // the failure text, to show how far off the value is.
    if (engine::Vector3::Approximately(_actual, _expected, _tolerance))
    {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << _actualText << " = " << Describe(_actual) << " is not within " << _tolerance << " of "
           << _expectedText << " = " << Describe(_expected) << " (distance "
           << engine::Vector3::Distance(_actual, _expected) << ")";
}

// Two orientations agree if they carry every basis direction to the same place; this does not care
// which of q and -q, or which of several equivalent Euler triples, produced them.
inline ::testing::AssertionResult SameRotation(const char* _actualText, const char* _expectedText,
                                               const char*, engine::Quaternion _actual,
                                               engine::Quaternion _expected, float _tolerance)
{
    using engine::Vector3;
    // A rotation is linear, so if both agree on these three directions they agree on any other.
    // Comparing quaternion components instead would reject q against -q, although both turn
    // vectors alike.
    for (const Vector3 axis : {Vector3::Right(), Vector3::Up(), Vector3::Forward()})
    {
        const Vector3 a = _actual * axis;
        const Vector3 e = _expected * axis;
        // Returns at the first axis that disagrees, so the message names one axis even if several
        // differ.
        if (!Vector3::Approximately(a, e, _tolerance))
        {
            return ::testing::AssertionFailure()
                   << _actualText << " = " << Describe(_actual) << " and " << _expectedText << " = "
                   << Describe(_expected) << " send " << Describe(axis) << " to " << Describe(a) << " and "
                   << Describe(e);
        }
    }
    return ::testing::AssertionSuccess();
}

// Angles in degrees that may differ by whole turns (0 and 359.9999 are close).
inline ::testing::AssertionResult AngleNear(const char* _actualText, const char* _expectedText, const char*,
                                            float _actual, float _expected, float _tolerance)
{
    // DeltaAngle takes the short way round, so 0 and 359.9999 are about 0.0001 apart, not almost
    // 360. The absolute value makes the check the same in either direction of turn.
    const float difference = std::abs(engine::Mathf::DeltaAngle(_actual, _expected));
    // Written so that a NaN difference compares false and falls through to the failure.
    if (difference <= _tolerance)
    {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << std::setprecision(9) << _actualText << " = " << _actual << " is " << difference
           << " degrees from " << _expectedText << " = " << _expected;
}

}  // namespace engine_test
