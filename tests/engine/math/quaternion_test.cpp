// Quaternion behaviour the game relies on: axis conventions, Euler read-back, Slerp arriving, accurate
// angles.
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>

#include "engine/math/quaternion.h"
#include "math_test_helpers.h"

namespace
{

using engine::Quaternion;
using engine::Vector3;
using engine_test::AngleNear;
using engine_test::SameRotation;
using engine_test::VectorNear;

constexpr float DIRECTION_TOLERANCE = 1e-5f;

TEST(Quaternion, EulerTurnsBasisDirectionsTheGameExpects)
{
    struct Case
    {
        const char* name;
        Vector3 euler;
        Vector3 input;
        Vector3 expected;
    };
    const Case cases[] = {
        {"yaw right", {0, 90, 0}, Vector3::Forward(), Vector3::Right()},
        {"pitch down", {90, 0, 0}, Vector3::Forward(), Vector3::Down()},
        {"roll up", {0, 0, 90}, Vector3::Right(), Vector3::Up()},
        {"yaw left", {0, -90, 0}, Vector3::Forward(), Vector3::Left()},
        // Roll applies before pitch: Right -> Up (roll), then Up -> Forward (pitch).
        {"roll then pitch", {90, 0, 90}, Vector3::Right(), Vector3::Forward()},
        // Roll applies before yaw: Right -> Up (roll), and yaw leaves Up alone.
        {"roll then yaw", {0, 90, 90}, Vector3::Right(), Vector3::Up()},
        // Pitch applies before yaw: Forward -> Down (pitch), yaw leaves Down alone.
        {"pitch then yaw", {90, 90, 0}, Vector3::Forward(), Vector3::Down()},
        // Yaw is last: Up -> Forward (pitch 90 turns Up to Forward), then Forward -> Right (yaw).
        {"pitch then yaw on up", {90, 90, 0}, Vector3::Up(), Vector3::Right()},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_PRED_FORMAT3(VectorNear, Quaternion::Euler(c.euler) * c.input, c.expected,
                            DIRECTION_TOLERANCE);
    }
}

TEST(Quaternion, EulerMatchesAxisRotationsAppliedRollPitchYaw)
{
    const Vector3 anglesList[] = {{30, 40, 50}, {-70, 200, 15}, {120, -33, 271}, {5, 5, -170}};
    const Vector3 probe = Vector3(0.3f, -0.8f, 0.52f).Normalized();
    for (const Vector3 angles : anglesList)
    {
        SCOPED_TRACE(engine_test::Describe(angles));
        const Quaternion yaw = Quaternion::AngleAxis(angles.y, Vector3::Up());
        const Quaternion pitch = Quaternion::AngleAxis(angles.x, Vector3::Right());
        const Quaternion roll = Quaternion::AngleAxis(angles.z, Vector3::Forward());
        const Vector3 stepByStep = yaw * (pitch * (roll * probe));
        EXPECT_PRED_FORMAT3(VectorNear, Quaternion::Euler(angles) * probe, stepByStep, DIRECTION_TOLERANCE);
        EXPECT_PRED_FORMAT3(SameRotation, Quaternion::Euler(angles), yaw * pitch * roll, DIRECTION_TOLERANCE);
    }
}

TEST(Quaternion, ProductAppliesRightOperandFirst)
{
    const Quaternion a = Quaternion::AngleAxis(90.0f, Vector3::Up());
    const Quaternion b = Quaternion::AngleAxis(90.0f, Vector3::Right());
    // b: Forward -> Down; then a (yaw) leaves Down alone. The other order would give Right.
    EXPECT_PRED_FORMAT3(VectorNear, (a * b) * Vector3::Forward(), Vector3::Down(), DIRECTION_TOLERANCE);
    EXPECT_PRED_FORMAT3(VectorNear, (b * a) * Vector3::Forward(), Vector3::Right(), DIRECTION_TOLERANCE);

    const Quaternion c = Quaternion::Euler(12, -140, 75);
    const Quaternion d = Quaternion::Euler(-48, 33, 190);
    const Vector3 v{1.5f, -2.0f, 0.25f};
    EXPECT_PRED_FORMAT3(VectorNear, (c * d) * v, c * (d * v), 1e-5f);
}

TEST(Quaternion, RotationPreservesLengthAndInverseUndoesIt)
{
    const Quaternion rotations[] = {Quaternion::Euler(10, 20, 30), Quaternion::Euler(-89, 179, -45),
                                    Quaternion::AngleAxis(200.0f, Vector3(1, 2, 3))};
    const Vector3 v{3.0f, -4.0f, 12.0f};
    for (const Quaternion q : rotations)
    {
        SCOPED_TRACE(engine_test::Describe(q));
        const Vector3 rotated = q * v;
        EXPECT_NEAR(rotated.Magnitude(), 13.0f, 1e-4f);
        EXPECT_PRED_FORMAT3(VectorNear, Quaternion::Inverse(q) * rotated, v, 1e-4f);
        EXPECT_PRED_FORMAT3(SameRotation, q * Quaternion::Inverse(q), Quaternion::Identity(), 1e-6f);
    }
    // A non-unit quaternion still inverts as a quaternion: q * q^-1 is the identity.
    const Quaternion scaled{0.2f, 0.4f, -0.6f, 1.0f};
    const Quaternion product = scaled * Quaternion::Inverse(scaled);
    EXPECT_NEAR(product.w, 1.0f, 1e-6f);
    EXPECT_NEAR(std::abs(product.x) + std::abs(product.y) + std::abs(product.z), 0.0f, 1e-6f);
}

TEST(Quaternion, EulerAnglesWrapSmallNegativesIntoRange)
{
    struct Case
    {
        Vector3 euler;
        Vector3 expected;
        float tolerance;
    };
    const Case cases[] = {
        // A pure yaw just below zero reads just under a full turn.
        {{0, -0.05f, 0}, {0, 359.95f, 0}, 1e-4f},
        // This one rounds to exactly 360 in float and must wrap to 0, not stay at 360.
        {{0, -1e-6f, 0}, {0, 0, 0}, 0.0f},
        {{0, 1e-3f, 0}, {0, 1e-3f, 0}, 1e-7f},
        {{0, 360, 0}, {0, 0, 0}, 1e-4f},
        {{0, 720.5f, 0}, {0, 0.5f, 0}, 1e-4f},
        {{0, -90, 0}, {0, 270, 0}, 1e-4f},
        {{0, 180, 0}, {0, 180, 0}, 1e-4f},
        {{-30, 0, 0}, {330, 0, 0}, 1e-4f},
        {{0, 0, -45}, {0, 0, 315}, 1e-4f},
        {{10, 20, 30}, {10, 20, 30}, 1e-4f},
        {{-10, -20, -30}, {350, 340, 330}, 1e-4f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(engine_test::Describe(c.euler));
        const Vector3 angles = Quaternion::Euler(c.euler).EulerAngles();
        EXPECT_NEAR(angles.x, c.expected.x, c.tolerance);
        EXPECT_NEAR(angles.y, c.expected.y, c.tolerance);
        EXPECT_NEAR(angles.z, c.expected.z, c.tolerance);
    }
}

TEST(Quaternion, EulerAnglesRoundTripToTheSameRotation)
{
    struct Case
    {
        Vector3 euler;
        bool checkAngles;  // false where several triples describe the rotation equally well
        Vector3 expected;
    };
    const Case cases[] = {
        {{0, 0, 0}, true, {0, 0, 0}},
        {{0, 0.01f, 0}, true, {0, 0.01f, 0}},
        {{0, -0.01f, 0}, true, {0, 359.99f, 0}},
        {{0, 359.99f, 0}, true, {0, 359.99f, 0}},
        {{0, 359.9999f, 0}, true, {0, 359.9999f, 0}},
        {{0, 0.0001f, 0}, true, {0, 0.0001f, 0}},
        {{3, -0.2f, 1}, true, {3, 359.8f, 1}},
        {{45, 180, 170}, true, {45, 180, 170}},
        {{-400, 10, 5}, true, {320, 10, 5}},
        // Pitch past 90 comes back as the equivalent triple with pitch inside +-90.
        {{120, 0, 0}, true, {60, 180, 180}},
        // Straight up or down: the roll folds into the yaw.
        {{90, 30, 40}, true, {90, 350, 0}},
        {{-90, 30, 40}, true, {270, 70, 0}},
        {{90, 30, 0}, true, {90, 30, 0}},
        // Near the lock yaw and roll trade off against each other, so only the rotation is compared.
        {{89.9f, 45, 10}, false, {}},
        {{-89.9f, 45, 10}, false, {}},
        {{89.9999f, 123, 45}, false, {}},
        {{-89.99999f, -123, 45}, false, {}},
        {{270, 15, 25}, false, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(engine_test::Describe(c.euler));
        const Quaternion original = Quaternion::Euler(c.euler);
        const Vector3 angles = original.EulerAngles();
        for (const float angle : {angles.x, angles.y, angles.z})
        {
            EXPECT_GE(angle, 0.0f);
            EXPECT_LT(angle, 360.0f);
        }
        EXPECT_PRED_FORMAT3(SameRotation, Quaternion::Euler(angles), original, 1e-5f);
        if (c.checkAngles)
        {
            EXPECT_PRED_FORMAT3(AngleNear, angles.x, c.expected.x, 1e-3f);
            EXPECT_PRED_FORMAT3(AngleNear, angles.y, c.expected.y, 1e-3f);
            EXPECT_PRED_FORMAT3(AngleNear, angles.z, c.expected.z, 1e-3f);
        }
    }
}

TEST(Quaternion, AngleIsAccurateForTinyAndLargeRotations)
{
    struct Case
    {
        float degrees;
        Vector3 axis;
    };
    const Case cases[] = {
        {1e-3f, {0, 1, 0}}, {1e-2f, {1, 1, 0}}, {0.5f, {0, 0, 1}}, {90.0f, {1, 2, 3}}, {179.0f, {0, 1, 0}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.degrees);
        const Quaternion turn = Quaternion::AngleAxis(c.degrees, c.axis);
        // acos of a float dot product would call the first two cases zero.
        EXPECT_NEAR(Quaternion::Angle(Quaternion::Identity(), turn), c.degrees, c.degrees * 1e-3f);
        EXPECT_NEAR(Quaternion::Angle(turn, Quaternion::Identity()), c.degrees, c.degrees * 1e-3f);
    }
    // The relative rotation, not either absolute one, is what is measured.
    const Quaternion base = Quaternion::Euler(30, 60, 90);
    EXPECT_NEAR(Quaternion::Angle(base, base * Quaternion::AngleAxis(0.25f, Vector3::Right())), 0.25f, 1e-3f);
    // More than half a turn one way is less than half a turn the other way.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Identity(), Quaternion::AngleAxis(270.0f, Vector3::Up())),
                90.0f, 1e-3f);
    // q and -q are the same orientation.
    const Quaternion q = Quaternion::Euler(10, 20, 30);
    EXPECT_EQ(Quaternion::Angle(q, Quaternion(-q.x, -q.y, -q.z, -q.w)), 0.0f);
    EXPECT_TRUE(Quaternion::Approximately(q, Quaternion(-q.x, -q.y, -q.z, -q.w)));
    EXPECT_FALSE(Quaternion::Approximately(q, q * Quaternion::AngleAxis(0.01f, Vector3::Up())));
}

TEST(Quaternion, SlerpFollowsTheShorterArcAtConstantSpeed)
{
    // 10 and 350 are 20 degrees apart; halfway is 0, not 180.
    const Quaternion a = Quaternion::Euler(0, 10, 0);
    const Quaternion b = Quaternion::Euler(0, 350, 0);
    const Quaternion negatedB{-b.x, -b.y, -b.z, -b.w};
    EXPECT_PRED_FORMAT3(SameRotation, Quaternion::Slerp(a, b, 0.5f), Quaternion::Identity(), 1e-5f);
    EXPECT_PRED_FORMAT3(SameRotation, Quaternion::Slerp(a, negatedB, 0.5f), Quaternion::Identity(), 1e-5f);

    // Angle grows linearly with t, which a normalised lerp would not do over 120 degrees.
    const Vector3 axis{1, -2, 0.5f};
    const Quaternion from = Quaternion::Euler(20, 0, 0);
    const Quaternion to = from * Quaternion::AngleAxis(120.0f, axis);
    for (const float t : {0.1f, 0.25f, 0.5f, 0.8f})
    {
        SCOPED_TRACE(t);
        const Quaternion mid = Quaternion::Slerp(from, to, t);
        EXPECT_NEAR(Quaternion::Angle(from, mid), 120.0f * t, 1e-3f);
        EXPECT_NEAR(Quaternion::Angle(mid, to), 120.0f * (1.0f - t), 1e-3f);
        EXPECT_PRED_FORMAT3(SameRotation, mid, from * Quaternion::AngleAxis(120.0f * t, axis), 1e-5f);
    }
}

TEST(Quaternion, SlerpClampsTAndReturnsTheTargetBitForBit)
{
    const Quaternion a = Quaternion::Euler(5, 30, -10);
    const Quaternion b = Quaternion::Euler(-20, 300, 40);
    // Stored in the opposite hemisphere: Slerp flips it internally but must hand back what it was given.
    const Quaternion negatedB{-b.x, -b.y, -b.z, -b.w};
    EXPECT_EQ(Quaternion::Slerp(a, b, 1.0f), b);
    EXPECT_EQ(Quaternion::Slerp(a, b, 3.0f), b);
    EXPECT_EQ(Quaternion::Slerp(a, negatedB, 1.0f), negatedB);
    EXPECT_PRED_FORMAT3(SameRotation, Quaternion::Slerp(a, b, -2.0f), a, 1e-6f);
    EXPECT_PRED_FORMAT3(SameRotation, Quaternion::Slerp(a, b, 0.0f), a, 1e-6f);
}

TEST(Quaternion, SlerpSnapsOnlyWithinATenThousandthOfADegree)
{
    const Quaternion target = Quaternion::Euler(0, 180, 0);
    // Ends 1e-3 degrees short: close, but not close enough to snap.
    const Quaternion start = target * Quaternion::AngleAxis(0.01f, Vector3::Up());
    const Quaternion near = Quaternion::Slerp(start, target, 0.9f);
    EXPECT_NE(near, target);
    EXPECT_NEAR(Quaternion::Angle(near, target), 1e-3f, 1e-4f);
    // Ends 5e-5 degrees short: snaps.
    EXPECT_EQ(Quaternion::Slerp(start, target, 0.995f), target);
}

TEST(Quaternion, SlerpRepeatedByFractionLandsExactlyOnTarget)
{
    // Mirrors how turning is driven: keep slerping a fixed fraction of the way and stop once the yaw still
    // to go, read through EulerAngles, is under a threshold.
    struct Case
    {
        const char* name;
        Vector3 start;
        Vector3 target;
        float fraction;
        float threshold;
        int minSteps;
        int maxSteps;
        bool mustLand;  // remaining yaw is negative, so it reads near 360 until the rotation is exact
    };
    const Case cases[] = {
        // 90 degrees with a negative remainder: 90 * 0.75^n falls under the snap angle after ~48 steps.
        {"turn to face back", {0, -90, 0}, {0, 180, 0}, 0.25f, 0.5f, 40, 60, true},
        // Camera easing 105 degrees the short way (decreasing yaw), ~63 steps.
        {"camera ease", {0, 45, 0}, {0, 300, 0}, 0.2f, 0.1f, 55, 75, true},
        // Positive remainder: the threshold ends it after 19 steps, before arriving.
        {"positive remainder", {0, 0, 0}, {0, 90, 0}, 0.25f, 0.5f, 19, 19, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const Quaternion target = Quaternion::Euler(c.target);
        Quaternion current = Quaternion::Euler(c.start);
        int steps = 0;
        const int giveUp = c.maxSteps * 4;
        while ((target * Quaternion::Inverse(current)).EulerAngles().y >= c.threshold && steps < giveUp)
        {
            current = Quaternion::Slerp(current, target, c.fraction);
            ++steps;
        }
        EXPECT_GE(steps, c.minSteps);
        EXPECT_LE(steps, c.maxSteps);
        EXPECT_LT(Quaternion::Angle(current, target), c.threshold);
        if (c.mustLand)
        {
            EXPECT_EQ(current, target);
        }
    }
}

TEST(Quaternion, RotateTowardsStepsByMaxDegreesAndLandsExactly)
{
    const Quaternion from = Quaternion::Euler(10, 20, 30);
    const Quaternion to = from * Quaternion::AngleAxis(100.0f, Vector3(0.2f, 1, -0.3f));
    Quaternion current = from;
    int steps = 0;
    while (current != to && steps < 100)
    {
        const Quaternion next = Quaternion::RotateTowards(current, to, 7.0f);
        if (next != to)
        {
            EXPECT_NEAR(Quaternion::Angle(current, next), 7.0f, 1e-3f);
        }
        current = next;
        ++steps;
    }
    EXPECT_EQ(current, to);
    EXPECT_EQ(steps, 15);  // 14 full steps of 7 degrees, then the last 2

    EXPECT_EQ(Quaternion::RotateTowards(from, to, 100.5f), to);
    EXPECT_EQ(Quaternion::RotateTowards(to, to, 0.0f), to);
}

TEST(Quaternion, LerpNormalisesAlongTheShorterArc)
{
    const Quaternion a = Quaternion::Euler(0, 10, 0);
    const Quaternion b = Quaternion::Euler(0, 350, 0);
    const Quaternion mid = Quaternion::Lerp(a, b, 0.5f);
    EXPECT_NEAR(Quaternion::Dot(mid, mid), 1.0f, 1e-6f);
    EXPECT_PRED_FORMAT3(SameRotation, mid, Quaternion::Identity(), 1e-5f);
    EXPECT_PRED_FORMAT3(SameRotation, Quaternion::Lerp(a, b, 5.0f), b, 1e-6f);
    EXPECT_PRED_FORMAT3(SameRotation, Quaternion::Lerp(a, b, -5.0f), a, 1e-6f);
}

TEST(Quaternion, AngleAxisAndNormalizedHandleDegenerateInput)
{
    // Any axis length gives the same turn; a zero axis or zero quaternion means no turn.
    EXPECT_PRED_FORMAT3(SameRotation, Quaternion::AngleAxis(90.0f, Vector3(0, 5, 0)),
                        Quaternion::Euler(0, 90, 0), 1e-6f);
    EXPECT_EQ(Quaternion::AngleAxis(45.0f, Vector3::Zero()), Quaternion::Identity());
    EXPECT_EQ(Quaternion(0, 0, 0, 0).Normalized(), Quaternion::Identity());

    const Quaternion q = Quaternion::Euler(33, 66, 99);
    const Quaternion stretched = Quaternion(q.x * 3, q.y * 3, q.z * 3, q.w * 3).Normalized();
    EXPECT_NEAR(stretched.x, q.x, 1e-6f);
    EXPECT_NEAR(stretched.y, q.y, 1e-6f);
    EXPECT_NEAR(stretched.z, q.z, 1e-6f);
    EXPECT_NEAR(stretched.w, q.w, 1e-6f);
}

TEST(Quaternion, LookRotationFacesForwardAndKeepsUpUpright)
{
    const Vector3 directions[] = {{1, 0, 0}, {0, 0, -1}, {1, 1, 1}, {-3, -0.5f, 2}, {0.001f, 0, -1}};
    for (const Vector3 direction : directions)
    {
        SCOPED_TRACE(engine_test::Describe(direction));
        const Quaternion look = Quaternion::LookRotation(direction);
        EXPECT_PRED_FORMAT3(VectorNear, look * Vector3::Forward(), direction.Normalized(), 1e-5f);
        // No roll: the local right stays level and local up keeps pointing upwards.
        EXPECT_NEAR((look * Vector3::Right()).y, 0.0f, 1e-5f);
        EXPECT_GT((look * Vector3::Up()).y, 0.0f);
    }
    EXPECT_PRED_FORMAT3(SameRotation, Quaternion::LookRotation(Vector3::Right()), Quaternion::Euler(0, 90, 0),
                        1e-5f);
    // Looking straight along up still faces the requested way.
    EXPECT_PRED_FORMAT3(VectorNear, Quaternion::LookRotation(Vector3::Up()) * Vector3::Forward(),
                        Vector3::Up(), 1e-5f);
}

TEST(Quaternion, FromToRotationTurnsOneDirectionOntoAnother)
{
    struct Case
    {
        Vector3 from;
        Vector3 to;
    };
    const Case cases[] = {
        {{1, 0, 0}, {0, 1, 0}},  {{0, 0, 2}, {0, 0, 5}},  {{1, 2, 3}, {-3, 0.5f, 1}},
        {{1, 0, 0}, {-1, 0, 0}}, {{0, 1, 0}, {0, -3, 0}}, {{1, 1, 0}, {-1, -1, 0}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(engine_test::Describe(c.from) + " -> " + engine_test::Describe(c.to));
        const Quaternion turn = Quaternion::FromToRotation(c.from, c.to);
        EXPECT_PRED_FORMAT3(VectorNear, turn * c.from.Normalized(), c.to.Normalized(), 1e-5f);
        EXPECT_NEAR(Quaternion::Angle(Quaternion::Identity(), turn), Vector3::Angle(c.from, c.to), 1e-3f);
    }
}

}  // namespace
