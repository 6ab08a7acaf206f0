// Vector behaviour gameplay code leans on: exact arrival, clamped blends, stable lengths and angles.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/math/vector3_int.h"
#include "engine/math/vector4.h"
#include "math_test_helpers.h"

namespace
{

using engine::Vector2;
using engine::Vector3;
using engine::Vector3Int;
using engine::Vector4;
using engine_test::VectorNear;

// Exercises the float and integer vector types with hand-worked inputs. Exact equality is used
// where the result must match bit for bit, such as arrival at a target, and a tolerance where
// rounding is acceptable. The stepping tests feed each MoveTowards result back in until it equals
// the target, with a cap on the loop so that a vector which never arrives fails instead of
// hanging. The tests share no state.
TEST(Vector3, ArithmeticActsPerComponent)
{
    // Distinct values in every slot so a swapped or dropped component shows.
    const Vector3 a{1.0f, -2.0f, 4.0f};
    const Vector3 b{0.5f, 8.0f, -16.0f};
    EXPECT_EQ(a + b, Vector3(1.5f, 6.0f, -12.0f));
    EXPECT_EQ(a - b, Vector3(0.5f, -10.0f, 20.0f));
    EXPECT_EQ(-a, Vector3(-1.0f, 2.0f, -4.0f));
    EXPECT_EQ(a * 3.0f, Vector3(3.0f, -6.0f, 12.0f));
    EXPECT_EQ(3.0f * a, a * 3.0f);
    EXPECT_EQ(b / 2.0f, Vector3(0.25f, 4.0f, -8.0f));
    EXPECT_EQ(Vector3::Scale(a, b), Vector3(0.5f, -16.0f, -64.0f));
    EXPECT_EQ(Vector3::Dot(a, b), 0.5f - 16.0f - 64.0f);
    Vector3 c = a;
    c += b;
    c -= a;
    c *= 2.0f;
    c /= 4.0f;
    // Adding b and taking a away leaves b, then 2 / 4 halves it. The inputs are exactly
    // representable at each stage, so no tolerance is needed.
    EXPECT_EQ(c, b * 0.5f);
    EXPECT_NE(a, Vector3(1.0f, -2.0f, 4.0001f));
}

TEST(Vector3, CrossFollowsTheGameAxes)
{
    struct Case
    {
        Vector3 a;
        Vector3 b;
        Vector3 expected;
    };
    // Swapping the operands flips the sign, hence Up x Right is Back. In the last row x is 3*7 -
    // 4*6 = -3, y is 4*5 - 2*7 = 6 and z is 2*6 - 3*5 = -3.
    const Case cases[] = {
        {Vector3::Right(), Vector3::Up(), Vector3::Forward()},
        {Vector3::Up(), Vector3::Forward(), Vector3::Right()},
        {Vector3::Forward(), Vector3::Right(), Vector3::Up()},
        {Vector3::Up(), Vector3::Right(), Vector3::Back()},
        {{2, 3, 4}, {5, 6, 7}, {-3, 6, -3}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(engine_test::Describe(c.a) + " x " + engine_test::Describe(c.b));
        EXPECT_EQ(Vector3::Cross(c.a, c.b), c.expected);
    }
}

TEST(Vector3, NormalizedIsUnitForAnyNonZeroLength)
{
    // Squaring this overflows float, yet the length of {big, big, -big} is about 0.87 of the float
    // maximum and so still fits. At the other end, 1e-38 squared underflows to zero, so a plain
    // sum of squares would lose the length.
    const float big = std::numeric_limits<float>::max() / 2.0f;
    const Vector3 inputs[] = {{3, 4, 12}, {1e-20f, 0, 0}, {0, -1e-38f, 1e-38f}, {big, big, -big}, {-7, 0, 0}};
    for (const Vector3 v : inputs)
    {
        SCOPED_TRACE(engine_test::Describe(v));
        const Vector3 unit = v.Normalized();
        EXPECT_NEAR(unit.Magnitude(), 1.0f, 1e-6f);
        EXPECT_NEAR(Vector3::Angle(unit, v), 0.0f, 1e-3f);
        EXPECT_TRUE(std::isfinite(v.Magnitude()));
    }
    // A zero vector has no direction, so it stays zero instead of becoming NaN through a division
    // by zero.
    EXPECT_EQ(Vector3::Zero().Normalized(), Vector3::Zero());
    EXPECT_EQ(Vector3(3, 4, 12).Magnitude(), 13.0f);
    EXPECT_EQ(Vector3::Distance({1, 1, 1}, {4, 5, 13}), 13.0f);
}

TEST(Vector3, AngleIsAccurateForSmallAndOppositeDirections)
{
    struct Case
    {
        Vector3 from;
        Vector3 to;
        float expected;
        float tolerance;
    };
    // Angles are in degrees: a sideways offset of 1e-5 is about 1e-5 radians, or 5.729578e-4
    // degrees. The last row fixes the result for a zero vector at exactly 0.
    const Case cases[] = {
        // acos of the float dot product would give 0 here.
        {{1, 0, 0}, {1, 1e-5f, 0}, 5.729578e-4f, 1e-8f},
        {{0, 0, 5}, {0, 3, 3}, 45.0f, 1e-5f},
        {{1, 0, 0}, {0, 0, -2}, 90.0f, 1e-5f},
        {{1, 2, 3}, {-2, -4, -6}, 180.0f, 1e-5f},
        {{1, 2, 3}, {2, 4, 6}, 0.0f, 1e-5f},
        {{0, 0, 0}, {1, 0, 0}, 0.0f, 0.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(engine_test::Describe(c.from) + " to " + engine_test::Describe(c.to));
        EXPECT_NEAR(Vector3::Angle(c.from, c.to), c.expected, c.tolerance);
        // The angle is unsigned, so swapping the arguments must not change it.
        EXPECT_NEAR(Vector3::Angle(c.to, c.from), c.expected, c.tolerance);
    }
}

TEST(Vector3, LerpClampsAndHitsEndsExactly)
{
    // 0.3 -> 0.1 is a pair where a + (b - a) * 1 misses b by an ulp.
    const Vector3 a{0.3f, 0.7f, -1.0f};
    const Vector3 b{0.1f, -7.77f, 5.0f};
    EXPECT_EQ(Vector3::Lerp(a, b, 1.0f), b);
    EXPECT_EQ(Vector3::Lerp(a, b, 0.0f), a);
    EXPECT_EQ(Vector3::Lerp(a, b, 1.5f), b);
    EXPECT_EQ(Vector3::Lerp(a, b, -0.5f), a);
    EXPECT_PRED_FORMAT3(VectorNear, Vector3::Lerp(a, b, 0.25f), a + (b - a) * 0.25f, 1e-6f);
    // Past the ends the line simply continues: at t = 2, a + (b - a) * 2 is 2b - a, and at t = -1
    // it is 2a - b.
    EXPECT_PRED_FORMAT3(VectorNear, Vector3::LerpUnclamped(a, b, 2.0f), b * 2.0f - a, 1e-5f);
    EXPECT_PRED_FORMAT3(VectorNear, Vector3::LerpUnclamped(a, b, -1.0f), a * 2.0f - b, 1e-5f);
}

TEST(Vector3, MoveTowardsStepsByMaxDeltaAndLandsExactly)
{
    struct Case
    {
        const char* name;
        Vector3 current;
        Vector3 target;
        float maxDelta;
        Vector3 expected;
    };
    // In the diagonal row the offset {3, 4, 0} has length 5, so a step of 2.5 covers half of it
    // and adds {1.5, 2, 0}. A zero budget leaves the position where it is.
    const Case cases[] = {
        {"partial step", {0, 0, 0}, {10, 0, 0}, 3.0f, {3, 0, 0}},
        {"diagonal step", {1, 1, 1}, {4, 5, 1}, 2.5f, {2.5f, 3.0f, 1.0f}},
        {"exactly in reach", {0, 0, 0}, {0, 3, 4}, 5.0f, {0, 3, 4}},
        {"in reach, must not overshoot", {0, 0, 0}, {1, 0, 0}, 1.5f, {1, 0, 0}},
        {"well in reach", {0.1f, 0.2f, 0.3f}, {0.3f, 0.1f, 0.2f}, 100.0f, {0.3f, 0.1f, 0.2f}},
        {"already there, no budget", {2, 2, 2}, {2, 2, 2}, 0.0f, {2, 2, 2}},
        {"no budget", {0, 0, 0}, {1, 0, 0}, 0.0f, {0, 0, 0}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_PRED_FORMAT3(VectorNear, Vector3::MoveTowards(c.current, c.target, c.maxDelta), c.expected,
                            1e-6f);
    }

    // Walking in fixed steps arrives bit-for-bit, so `position == target` is a usable "arrived" check.
    const Vector3 target{10.7f, -3.3f, 5.9f};
    Vector3 position{0.1f, 0.2f, 0.3f};
    // The distance is about 12.49, so steps of 0.25 give 50, the last one shorter than the rest.
    const int expectedSteps = static_cast<int>(std::ceil(Vector3::Distance(position, target) / 0.25f));
    int steps = 0;
    while (position != target && steps < 1000)
    {
        position = Vector3::MoveTowards(position, target, 0.25f);
        ++steps;
    }
    EXPECT_EQ(position, target);
    // Rounding in each step can add up, so the count may be off by one even though the arrival is
    // exact.
    EXPECT_NEAR(steps, expectedSteps, 1);
}

TEST(Vector3, ApproximatelyUsesDistance)
{
    // The default tolerance lies between these two offsets, about 9e-6 and 2e-5.
    EXPECT_TRUE(Vector3::Approximately({1, 2, 3}, {1, 2, 3.000009f}));
    EXPECT_FALSE(Vector3::Approximately({1, 2, 3}, {1, 2, 3.00002f}));
    // Each component is within 1e-5 but the distance is not.
    EXPECT_FALSE(Vector3::Approximately({0, 0, 0}, {9e-6f, 9e-6f, 9e-6f}));
    // The optional last argument replaces the default tolerance.
    EXPECT_TRUE(Vector3::Approximately({0, 0, 0}, {0.05f, 0, 0}, 0.1f));
}

TEST(Vector2, MoveTowardsLerpAndNormalizedMatchVector3)
{
    const Vector2 target{7.3f, -2.9f};
    Vector2 position{0.4f, 0.6f};
    int steps = 0;
    while (position != target && steps < 1000)
    {
        position = Vector2::MoveTowards(position, target, 0.3f);
        ++steps;
    }
    EXPECT_EQ(position, target);
    EXPECT_NEAR(steps, std::ceil(Vector2::Distance({0.4f, 0.6f}, target) / 0.3f), 1);
    // The offset has length 10, so a step of 5 stops halfway.
    EXPECT_EQ(Vector2::MoveTowards({0, 0}, {6, 8}, 5.0f), Vector2(3, 4));

    EXPECT_EQ(Vector2::Lerp({0.3f, 0.7f}, {0.1f, -7.77f}, 1.0f), Vector2(0.1f, -7.77f));
    EXPECT_EQ(Vector2::Lerp({0, 0}, {4, -8}, 2.0f), Vector2(4, -8));
    EXPECT_EQ(Vector2::Lerp({0, 0}, {4, -8}, 0.25f), Vector2(1, -2));
    EXPECT_EQ(Vector2::LerpUnclamped({0, 0}, {4, -8}, -0.5f), Vector2(-2, 4));

    EXPECT_EQ(Vector2(3, -4).Magnitude(), 5.0f);
    EXPECT_EQ(Vector2(3, -4).SqrMagnitude(), 25.0f);
    // The squares, 1e-60, underflow to zero in float, so this fails if the length comes from a
    // plain sum of squares.
    EXPECT_NEAR(Vector2(1e-30f, 1e-30f).Normalized().Magnitude(), 1.0f, 1e-6f);
    EXPECT_EQ(Vector2::Zero().Normalized(), Vector2::Zero());
    EXPECT_EQ(Vector2::Dot({2, 3}, {-4, 5}), 7.0f);
    // The bracket gives {0.5, 1}; negating, doubling and dividing by 4 leaves {-0.25, -0.5}.
    EXPECT_EQ(-(Vector2(1, -2) + Vector2(0.5f, 4) - Vector2(1, 1)) * 2.0f / 4.0f, Vector2(-0.25f, -0.5f));
}

TEST(Vector3Int, ArithmeticAndConversionToVector3)
{
    const Vector3Int a{1, -2, 3};
    const Vector3Int b{10, 20, -30};
    EXPECT_EQ(a + b, Vector3Int(11, 18, -27));
    EXPECT_EQ(a - b, Vector3Int(-9, -22, 33));
    EXPECT_EQ(-a, Vector3Int(-1, 2, -3));
    EXPECT_EQ(a * 4, Vector3Int(4, -8, 12));
    EXPECT_NE(a, Vector3Int(1, -2, 4));
    // This form of initialisation compiles only while the conversion to Vector3 stays implicit.
    const Vector3 asFloat = a;
    EXPECT_EQ(asFloat, Vector3(1.0f, -2.0f, 3.0f));
    // Mixed arithmetic goes through the float vector.
    EXPECT_EQ(Vector3(0.5f, 0.5f, 0.5f) + Vector3(b), Vector3(10.5f, 20.5f, -29.5f));
}

TEST(Vector4, BuildsFromPointsAndDirections)
{
    const Vector4 point{Vector3(1, 2, 3), 1.0f};
    EXPECT_EQ(point, Vector4(1, 2, 3, 1));
    EXPECT_EQ(point.XYZ(), Vector3(1, 2, 3));
    // The w parts count too: 2 - 2 + 1.5 + 4 = 5.5.
    EXPECT_EQ(Vector4::Dot(point, {2, -1, 0.5f, 4}), 5.5f);
    // Scaling and subtraction act on w as well: it goes 1, 2, 1 and then 0 once the last term is
    // added.
    EXPECT_EQ(point * 2.0f - Vector4(1, 1, 1, 1) + Vector4(0, 0, 0, -1), Vector4(1, 3, 5, 0));
}

}  // namespace
