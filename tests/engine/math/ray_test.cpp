// Rays measure distance along a unit direction whatever length the caller passed.
#include <gtest/gtest.h>

#include "engine/math/ray.h"
#include "math_test_helpers.h"

namespace
{

using engine::Ray;
using engine::Vector3;
using engine_test::VectorNear;

// Builds rays from directions of differing lengths, zero excluded, and checks that GetPoint moves
// by the requested distance rather than by multiples of the vector passed in.
TEST(Ray, DirectionIsNormalisedSoGetPointUsesWorldDistance)
{
    struct Case
    {
        Vector3 origin;
        Vector3 direction;
        float distance;
        Vector3 expected;
    };
    // Direction {3, 4, 0} has length 5, so distance 10 must reach {6, 8, 0}; without normalising
    // it would reach {30, 40, 0}. A negative distance goes behind the origin.
    const Case cases[] = {
        {{1, 2, 3}, {0, 0, 5}, 2.0f, {1, 2, 5}},
        {{0, 0, 0}, {3, 4, 0}, 10.0f, {6, 8, 0}},
        {{-1, 0, 1}, {0, -0.001f, 0}, 4.0f, {-1, -4, 1}},
        {{0, 0, 0}, {1, 0, 0}, -2.0f, {-2, 0, 0}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(engine_test::Describe(c.direction));
        const Ray ray{c.origin, c.direction};
        EXPECT_EQ(ray.Origin(), c.origin);
        EXPECT_NEAR(ray.Direction().Magnitude(), 1.0f, 1e-6f);
        EXPECT_PRED_FORMAT3(VectorNear, ray.GetPoint(c.distance), c.expected, 1e-5f);
        EXPECT_EQ(ray.GetPoint(0.0f), c.origin);
    }
}

}  // namespace
