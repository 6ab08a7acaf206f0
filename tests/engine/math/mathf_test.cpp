// Scalar helpers: clamped blends, exact arrival, angle wrapping and rounding rules.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/math/mathf.h"

namespace
{

using engine::Mathf;

// Runs tables of inputs with results worked out by hand through Mathf's scalar functions, with a
// trace message that identifies the failing row. Results that must be a given float exactly, such
// as the end of a blend or a target reached, are compared with EXPECT_EQ, and EXPECT_NEAR is kept
// for results that may carry rounding error. NaN inputs appear where a function promises a defined
// answer. The angle functions work in degrees and share one rule: go the short way round.
TEST(Mathf, LerpClampsTAndHitsEndsExactly)
{
    struct Case
    {
        float a;
        float b;
        float t;
        float expected;
    };
    // From 2 to 10 at 0.25 gives 2 + 8 * 0.25 = 4, and t outside 0..1 is held to the nearer end. A
    // NaN t acts as 0 and returns the first value, so it does not spread into the result.
    const Case cases[] = {
        {0.3f, 0.1f, 1.0f, 0.1f},  // naive a + (b - a) * t gives 0.099999994 here
        {0.7f, -7.77f, 1.0f, -7.77f}, {0.3f, 0.1f, 0.0f, 0.3f},
        {2.0f, 10.0f, 0.25f, 4.0f},   {2.0f, 10.0f, 1.5f, 10.0f},
        {2.0f, 10.0f, -3.0f, 2.0f},   {10.0f, 2.0f, 0.25f, 8.0f},
        {5.0f, 5.0f, 0.37f, 5.0f},    {2.0f, 10.0f, std::numeric_limits<float>::quiet_NaN(), 2.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << c.a << " -> " << c.b << " at " << c.t);
        EXPECT_EQ(Mathf::Lerp(c.a, c.b, c.t), c.expected);
    }
    // Without clamping the line runs on past its ends: 2 + 8 * 1.5 = 14, and 2 - 8 * 0.5 = -2.
    EXPECT_EQ(Mathf::LerpUnclamped(2.0f, 10.0f, 1.5f), 14.0f);
    EXPECT_EQ(Mathf::LerpUnclamped(2.0f, 10.0f, -0.5f), -2.0f);
}

TEST(Mathf, InverseLerpClampsAndTreatsEqualEndsAsZero)
{
    struct Case
    {
        float a;
        float b;
        float value;
        float expected;
    };
    // The result is (value - a) / (b - a), which also works for falling ranges: (2.5 - 10) / (0 -
    // 10) = 0.75. Equal ends would divide by zero, giving NaN for value 3 and infinity for 100, so
    // both must return 0.
    const Case cases[] = {
        {2.0f, 10.0f, 4.0f, 0.25f}, {10.0f, 0.0f, 2.5f, 0.75f}, {2.0f, 10.0f, 12.0f, 1.0f},
        {2.0f, 10.0f, -5.0f, 0.0f}, {3.0f, 3.0f, 3.0f, 0.0f},   {3.0f, 3.0f, 100.0f, 0.0f},
        {-1.0f, 1.0f, 0.0f, 0.5f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << c.a << ".." << c.b << " at " << c.value);
        EXPECT_EQ(Mathf::InverseLerp(c.a, c.b, c.value), c.expected);
    }
}

TEST(Mathf, MoveTowardsStepsByMaxDeltaAndLandsExactly)
{
    struct Case
    {
        float current;
        float target;
        float maxDelta;
        float expected;
    };
    // A step is limited to maxDelta in either direction and never passes the target: from 0.1
    // towards 0.3 with a budget of 5 the result is 0.3 itself. A budget of 0 leaves the value
    // where it is.
    const Case cases[] = {
        {0.0f, 10.0f, 3.0f, 3.0f},
        {10.0f, 0.0f, 3.0f, 7.0f},
        {0.0f, 3.0f, 3.0f, 3.0f},
        {0.1f, 0.3f, 5.0f, 0.3f},
        {-2.0f, -2.0f, 0.0f, -2.0f},
        {1.0f, 2.0f, 0.0f, 1.0f},
        // Budget exactly the distance, where 0.3 - (0.3 - 0.1) rounds to 0.099999994 instead of 0.1.
        {0.3f, 0.1f, 0.3f - 0.1f, 0.1f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << c.current << " -> " << c.target << " by " << c.maxDelta);
        EXPECT_EQ(Mathf::MoveTowards(c.current, c.target, c.maxDelta), c.expected);
    }

    float value = 0.1f;
    int steps = 0;
    // The loop ends by exact comparison, so it relies on the last step returning the target itself
    // and not a sum close to it. The cap of 1000 keeps a failure from hanging the test. After 32
    // full steps the value is near 9.7, and the 33rd covers the rest.
    while (value != 9.87f && steps < 1000)
    {
        value = Mathf::MoveTowards(value, 9.87f, 0.3f);
        ++steps;
    }
    EXPECT_EQ(value, 9.87f);
    EXPECT_EQ(steps, 33);  // 9.77 / 0.3 = 32.6
}

TEST(Mathf, ClampHandlesBoundsAndNaN)
{
    EXPECT_EQ(Mathf::Clamp(5.0f, 1.0f, 3.0f), 3.0f);
    EXPECT_EQ(Mathf::Clamp(-5.0f, 1.0f, 3.0f), 1.0f);
    EXPECT_EQ(Mathf::Clamp(2.5f, 1.0f, 3.0f), 2.5f);
    // Whole numbers go through the same rule, with a negative lower bound.
    EXPECT_EQ(Mathf::Clamp(7, -2, 4), 4);
    EXPECT_EQ(Mathf::Clamp(-7, -2, 4), -2);
    EXPECT_EQ(Mathf::Clamp01(1.0001f), 1.0f);
    EXPECT_EQ(Mathf::Clamp01(-0.0001f), 0.0f);
    EXPECT_EQ(Mathf::Clamp01(0.4f), 0.4f);
    // Both range checks are false for NaN, so a plain pair of comparisons could let it through;
    // here it must come out as 0.
    EXPECT_EQ(Mathf::Clamp01(std::numeric_limits<float>::quiet_NaN()), 0.0f);
}

TEST(Mathf, RepeatAndDeltaAngleWrapTheShortWay)
{
    struct RepeatCase
    {
        float t;
        float length;
        float expected;
    };
    // Wraps into 0 up to but not including length. Negative input wraps upwards, so -10 becomes
    // 350, where std::fmod would return -10.
    const RepeatCase repeats[] = {
        {370.0f, 360.0f, 10.0f},
        {-10.0f, 360.0f, 350.0f},
        {720.0f, 360.0f, 0.0f},
        {2.5f, 1.0f, 0.5f},
        {-0.25f, 1.0f, 0.75f},
        // A tiny negative that rounds up to the full length must wrap to 0.
        {-1e-6f, 360.0f, 0.0f},
    };
    for (const RepeatCase& c : repeats)
    {
        SCOPED_TRACE(::testing::Message() << "Repeat(" << c.t << ", " << c.length << ")");
        const float result = Mathf::Repeat(c.t, c.length);
        EXPECT_NEAR(result, c.expected, 1e-4f);
        // The tolerance above would accept a result slightly below 0, so the bounds are checked
        // exactly. Code that uses the result as a position within the length depends on them.
        EXPECT_GE(result, 0.0f);
        EXPECT_LT(result, c.length);
    }

    struct DeltaCase
    {
        float current;
        float target;
        float expected;
    };
    // The difference target - current is brought to within half a turn: 350 - 10 = 340 becomes
    // -20. Exactly half a turn comes out as +180, even when asked from 0 to -180.
    const DeltaCase deltas[] = {
        {10.0f, 350.0f, -20.0f}, {350.0f, 10.0f, 20.0f},  {0.0f, 180.0f, 180.0f}, {0.0f, -180.0f, 180.0f},
        {0.0f, 540.0f, 180.0f},  {-720.0f, 45.0f, 45.0f}, {90.0f, 90.0f, 0.0f},
    };
    for (const DeltaCase& c : deltas)
    {
        SCOPED_TRACE(::testing::Message() << "DeltaAngle(" << c.current << ", " << c.target << ")");
        EXPECT_NEAR(Mathf::DeltaAngle(c.current, c.target), c.expected, 1e-4f);
    }

    // From 350 to 10 is +20 the short way, so a step of 5 gives 355. A step of 25 covers the whole
    // distance and returns the target as given, 10 and not 370.
    EXPECT_EQ(Mathf::MoveTowardsAngle(350.0f, 10.0f, 5.0f), 355.0f);
    EXPECT_EQ(Mathf::MoveTowardsAngle(350.0f, 10.0f, 25.0f), 10.0f);
    EXPECT_EQ(Mathf::MoveTowardsAngle(10.0f, 350.0f, 5.0f), 5.0f);
    // The blend is 350 + 0.5 * 20 = 360; the result is not wrapped back to 0.
    EXPECT_NEAR(Mathf::LerpAngle(350.0f, 10.0f, 0.5f), 360.0f, 1e-4f);
    // The value climbs to the length and then comes back: 3.5 is 1.5 past the top at 2, so it has
    // fallen to 0.5.
    EXPECT_NEAR(Mathf::PingPong(3.5f, 2.0f), 0.5f, 1e-6f);
    EXPECT_NEAR(Mathf::PingPong(1.5f, 2.0f), 1.5f, 1e-6f);
}

TEST(Mathf, RoundingRules)
{
    struct Case
    {
        float value;
        int round;
        int floor;
        int ceil;
    };
    // Halves round away from zero, so 2.5 gives 3 and -2.5 gives -3, unlike rounding to even,
    // which would give 2 and -2. Floor and ceil go by direction and not by size, so -0.01 floors
    // to -1 and ceils to 0.
    const Case cases[] = {
        {2.5f, 3, 2, 3},    {-2.5f, -3, -3, -2}, {0.49f, 0, 0, 1},
        {-0.5f, -1, -1, 0}, {7.0f, 7, 7, 7},     {-0.01f, 0, -1, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(Mathf::RoundToInt(c.value), c.round);
        // A float result may be a negative zero, as when -0.01 is rounded; it compares equal to 0,
        // so the row still holds.
        EXPECT_EQ(Mathf::Round(c.value), static_cast<float>(c.round));
        EXPECT_EQ(Mathf::FloorToInt(c.value), c.floor);
        EXPECT_EQ(Mathf::Floor(c.value), static_cast<float>(c.floor));
        EXPECT_EQ(Mathf::CeilToInt(c.value), c.ceil);
    }
}

TEST(Mathf, SignAbsMinMax)
{
    EXPECT_EQ(Mathf::Sign(-3.0f), -1.0f);
    // Zero counts as positive, so multiplying by a sign never turns a value into 0.
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(2.0f), 1.0f);
    EXPECT_EQ(Mathf::Abs(-2.5f), 2.5f);
    EXPECT_EQ(Mathf::Abs(-4), 4);
    EXPECT_EQ(Mathf::Min(3.0f, -1.0f), -1.0f);
    EXPECT_EQ(Mathf::Max(3.0f, -1.0f), 3.0f);
    EXPECT_EQ(Mathf::Min(3, -1), -1);
    EXPECT_EQ(Mathf::Max(3, -1), 3);
}

TEST(Mathf, ApproximatelyScalesWithMagnitude)
{
    struct Case
    {
        float a;
        float b;
        bool expected;
    };
    // The allowed gap grows with the values: 0.5 is accepted at a million, where neighbouring
    // floats are 0.0625 apart, while 0.001 is refused at 1. Near zero a relative gap would shrink
    // to nothing, so a small fixed allowance must remain for 1e-7 to pass.
    const Case cases[] = {
        {1.0f, std::nextafter(1.0f, 2.0f), true},
        {1.0f, 1.001f, false},
        {0.0f, 1e-7f, true},
        {0.0f, 1e-4f, false},
        {1e6f, 1e6f + 0.5f, true},
        {1e6f, 1e6f + 2.0f, false},
        {-3.0f, 3.0f, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << c.a << " vs " << c.b);
        EXPECT_EQ(Mathf::Approximately(c.a, c.b), c.expected);
        // Swapping the arguments must not change the answer.
        EXPECT_EQ(Mathf::Approximately(c.b, c.a), c.expected);
    }
}

TEST(Mathf, SmoothStepEasesBetweenClampedEnds)
{
    EXPECT_EQ(Mathf::SmoothStep(0.0f, 1.0f, 0.0f), 0.0f);
    EXPECT_EQ(Mathf::SmoothStep(0.0f, 1.0f, 1.0f), 1.0f);
    EXPECT_EQ(Mathf::SmoothStep(0.0f, 1.0f, 0.5f), 0.5f);
    EXPECT_NEAR(Mathf::SmoothStep(0.0f, 1.0f, 0.25f), 0.15625f, 1e-6f);  // 3t^2 - 2t^3
    // At t = 0.75 the curve gives 3 * 0.5625 - 2 * 0.421875 = 0.84375, and 10 + 10 * 0.84375 =
    // 18.4375.
    EXPECT_NEAR(Mathf::SmoothStep(10.0f, 20.0f, 0.75f), 18.4375f, 1e-5f);
    // Clamping t matters more here than in a straight blend: the raw curve at t = 4 is 48 - 128 =
    // -80, which would give -790 instead of 20.
    EXPECT_EQ(Mathf::SmoothStep(10.0f, 20.0f, 4.0f), 20.0f);
    EXPECT_EQ(Mathf::SmoothStep(10.0f, 20.0f, -4.0f), 10.0f);
}

TEST(Mathf, AngleConstantsConvertBothWays)
{
    EXPECT_NEAR(180.0f * Mathf::DEG2RAD, Mathf::PI, 1e-6f);
    EXPECT_NEAR(Mathf::PI * Mathf::RAD2DEG, 180.0f, 1e-4f);
    EXPECT_NEAR(std::sin(30.0f * Mathf::DEG2RAD), 0.5f, 1e-6f);
    // EPSILON is the gap from 1 to the next float. The smallest positive float would vanish when
    // added to 1 and fail this check.
    EXPECT_EQ(1.0f + Mathf::EPSILON, std::nextafter(1.0f, 2.0f));
}

}  // namespace
