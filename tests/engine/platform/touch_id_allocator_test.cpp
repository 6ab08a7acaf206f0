// Pointer ids: the mouse and the fingers share the lowest free id from 0, reused after release, with a
// hard bound.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/platform/touch_id_allocator.h"

namespace
{

using Owner = engine::TouchIdAllocator::Owner;

// Platform finger ids are large and arbitrary; these look like SDL's.
constexpr std::int64_t FINGER_A = 9000001;
constexpr std::int64_t FINGER_B = 9000002;
constexpr std::int64_t FINGER_C = 9000003;

enum class Action
{
    PRESS,
    RELEASE,
};

// One call on the allocator and its expected answer. Steps of a case run in order on one
// allocator, so the expected id depends on the steps before it.
struct Step
{
    Action action;
    Owner owner;
    // What Acquire or Release returns; empty for a refused press or an unknown release.
    std::optional<int> id;
};

struct Case
{
    std::string name;
    // How many pointers may be held together. With 2 the ids are 0 and 1, and a third press is
    // refused until one of them lifts.
    int capacity;
    std::vector<Step> steps;
};

// The finger numbers are compile-time constants, so they are ready when these owners are built at
// start-up.
const Owner MOUSE = Owner::Mouse();
const Owner A = Owner::Finger(FINGER_A);
const Owner B = Owner::Finger(FINGER_B);
const Owner C = Owner::Finger(FINGER_C);
// A platform finger numbered 0 is still a finger, not the mouse.
const Owner FINGER_ZERO = Owner::Finger(0);

// In the middle-finger row A, B and C hold 0, 1 and 2. Lifting B frees 1, so the mouse gets 1 and
// not 3; lifting A then frees 0, and B returns as 0, not as its old 1. An id belongs to a press,
// not to a finger.
TEST(TouchIdAllocator, PressAndReleaseSequencesGiveTheLowestFreeIdFromZero)
{
    const std::vector<Case> cases = {
        {"the mouse alone is pointer 0, again after each release",
         4,
         {{Action::PRESS, MOUSE, 0}, {Action::RELEASE, MOUSE, 0}, {Action::PRESS, MOUSE, 0}}},
        {"the first finger is pointer 0, the second 1",
         4,
         {{Action::PRESS, A, 0}, {Action::PRESS, B, 1}, {Action::RELEASE, A, 0}, {Action::RELEASE, B, 1}}},
        {"a lifted middle finger's id goes to the next press before a higher one",
         4,
         {{Action::PRESS, A, 0},
          {Action::PRESS, B, 1},
          {Action::PRESS, C, 2},
          {Action::RELEASE, B, 1},
          {Action::PRESS, MOUSE, 1},
          {Action::RELEASE, A, 0},
          {Action::PRESS, B, 0}}},
        {"a finger down first leaves the mouse id 1",
         4,
         {{Action::PRESS, A, 0},
          {Action::PRESS, MOUSE, 1},
          {Action::RELEASE, A, 0},
          {Action::PRESS, B, 0},
          {Action::RELEASE, MOUSE, 1}}},
        {"the mouse down first leaves the finger id 1, and 0 is free again after the mouse lifts",
         4,
         {{Action::PRESS, MOUSE, 0},
          {Action::PRESS, A, 1},
          {Action::RELEASE, MOUSE, 0},
          {Action::PRESS, C, 0}}},
        {"finger number 0 and the mouse are different pointers",
         4,
         {{Action::PRESS, FINGER_ZERO, 0},
          {Action::PRESS, MOUSE, 1},
          {Action::RELEASE, MOUSE, 1},
          {Action::RELEASE, FINGER_ZERO, 0},
          {Action::RELEASE, MOUSE, std::nullopt}}},
        {"a second press of a held pointer keeps its id",
         4,
         {{Action::PRESS, A, 0},
          {Action::PRESS, MOUSE, 1},
          {Action::PRESS, A, 0},
          {Action::PRESS, MOUSE, 1},
          {Action::PRESS, B, 2}}},
        {"releasing what is not down frees nothing",
         4,
         {{Action::RELEASE, MOUSE, std::nullopt},
          {Action::PRESS, A, 0},
          {Action::RELEASE, B, std::nullopt},
          {Action::PRESS, B, 1}}},
        {"presses beyond the capacity are refused until a pointer lifts",
         2,
         {{Action::PRESS, A, 0},
          {Action::PRESS, MOUSE, 1},
          {Action::PRESS, B, std::nullopt},
          {Action::RELEASE, B, std::nullopt},
          {Action::RELEASE, A, 0},
          {Action::PRESS, B, 0},
          {Action::PRESS, C, std::nullopt}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Several rows end with pointers still down, so every row needs an allocator of its own.
        engine::TouchIdAllocator ids(c.capacity);
        for (std::size_t i = 0; i < c.steps.size(); ++i)
        {
            SCOPED_TRACE("step " + std::to_string(i));
            const Step& step = c.steps[i];
            // Acquire answers with the id taken and Release with the id given back, so one
            // comparison serves both actions.
            const std::optional<int> got =
                step.action == Action::PRESS ? ids.Acquire(step.owner) : ids.Release(step.owner);
            // An empty optional differs from one holding 0, so a refused press cannot pass for
            // pointer 0.
            EXPECT_EQ(got, step.id);
        }
    }
}

// The presses give the mouse 0, A 1 and B 2, which fills the capacity of 3. Releasing the mouse
// leaves a gap at 0.
TEST(TouchIdAllocator, FindAndInUseFollowThePressesAndReleaseAllFreesEveryId)
{
    engine::TouchIdAllocator ids(3);
    ids.Acquire(MOUSE);
    ids.Acquire(A);
    ids.Acquire(B);
    ids.Release(MOUSE);
    // The count is of pointers held, not the highest id plus one: ids 1 and 2 are held, which
    // makes 2.
    EXPECT_EQ(ids.InUse(), 2);
    EXPECT_FALSE(ids.Find(MOUSE).has_value());
    // Held pointers keep their ids when a lower one is freed; nothing is renumbered in the middle
    // of a touch.
    EXPECT_EQ(ids.Find(A), 1);
    EXPECT_EQ(ids.Find(B), 2);
    EXPECT_FALSE(ids.IsIdInUse(0));
    EXPECT_TRUE(ids.IsIdInUse(2));
    // With a capacity of 3 the last id is 2, so 3 is just past the end and -1 just before the
    // start. Both must answer false.
    EXPECT_FALSE(ids.IsIdInUse(3));
    EXPECT_FALSE(ids.IsIdInUse(-1));

    ids.ReleaseAll();
    EXPECT_EQ(ids.InUse(), 0);
    EXPECT_FALSE(ids.Find(A).has_value());
    // Had any of the earlier ids stayed marked, C could still get 0, which was free already; the
    // count of 0 and the failed Find above cover the rest.
    EXPECT_EQ(ids.Acquire(C), 0);
}

}  // namespace
