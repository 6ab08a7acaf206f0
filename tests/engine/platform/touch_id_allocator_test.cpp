// Finger ids: lowest free id first, reuse after release, and a hard bound.
#include <gtest/gtest.h>

#include "engine/platform/touch_id_allocator.h"

namespace
{

// Platform finger ids are large and arbitrary; these look like SDL's.
constexpr std::int64_t FINGER_A = 9000001;
constexpr std::int64_t FINGER_B = 9000002;
constexpr std::int64_t FINGER_C = 9000003;
constexpr std::int64_t FINGER_D = 9000004;

TEST(TouchIdAllocator, GivesTheLowestFreeIdAndReusesReleasedOnes)
{
    engine::TouchIdAllocator ids(1, 4);
    EXPECT_EQ(ids.Acquire(FINGER_A), 1);
    EXPECT_EQ(ids.Acquire(FINGER_B), 2);
    EXPECT_EQ(ids.Acquire(FINGER_C), 3);

    // Lifting the middle finger frees 2, which the next finger takes before 4.
    EXPECT_EQ(ids.Release(FINGER_B), 2);
    EXPECT_EQ(ids.Acquire(FINGER_D), 2);
    EXPECT_EQ(ids.Find(FINGER_A), 1);
    EXPECT_EQ(ids.Find(FINGER_C), 3);
    EXPECT_EQ(ids.Find(FINGER_D), 2);
    EXPECT_FALSE(ids.Find(FINGER_B).has_value());
    EXPECT_EQ(ids.InUse(), 3);

    // A lifted finger that comes back down is a new touch and also gets the lowest free id.
    EXPECT_EQ(ids.Release(FINGER_A), 1);
    EXPECT_EQ(ids.Acquire(FINGER_B), 1);
}

TEST(TouchIdAllocator, RefusesFingersBeyondItsCapacityUntilOneLifts)
{
    engine::TouchIdAllocator ids(1, 2);
    ASSERT_EQ(ids.Acquire(FINGER_A), 1);
    ASSERT_EQ(ids.Acquire(FINGER_B), 2);
    EXPECT_FALSE(ids.Acquire(FINGER_C).has_value());
    // The refused finger is not tracked: its release frees nothing.
    EXPECT_FALSE(ids.Release(FINGER_C).has_value());
    EXPECT_EQ(ids.InUse(), 2);

    ids.Release(FINGER_A);
    EXPECT_EQ(ids.Acquire(FINGER_C), 1);
}

TEST(TouchIdAllocator, RepeatedDownKeepsTheIdAndUnknownReleasesAreHarmless)
{
    engine::TouchIdAllocator ids(5, 3);
    EXPECT_EQ(ids.Acquire(FINGER_A), 5);
    EXPECT_EQ(ids.Acquire(FINGER_A), 5);
    EXPECT_EQ(ids.InUse(), 1);
    EXPECT_FALSE(ids.Release(FINGER_D).has_value());
    EXPECT_EQ(ids.InUse(), 1);
    EXPECT_TRUE(ids.IsIdInUse(5));
    EXPECT_FALSE(ids.IsIdInUse(6));
    EXPECT_FALSE(ids.IsIdInUse(4));

    ids.ReleaseAll();
    EXPECT_EQ(ids.InUse(), 0);
    EXPECT_EQ(ids.Acquire(FINGER_B), 5);
}

}  // namespace
