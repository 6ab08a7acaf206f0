// A customer's walk and turns, frame by frame: walking in takes 100 frames and walking off 80, the
// turn to the counter ends only on the exact rotation, the turn away as soon as it is within half a
// degree, and the next customer is created in the frame the turn away ends.
#include <gtest/gtest.h>

#include "customer_test_world.h"
#include "engine/math/quaternion.h"

namespace
{

using customer_test::CustomerWorld;
using engine::Quaternion;
using game::Human;
using game::HUMAN_STATE;

TEST(Human, WalksInAndOffAtAQuarterUnitPerFrame)
{
    struct Case
    {
        const char* walk;
        HUMAN_STATE walking;
        engine::Vector3 target;
        int frames;
    };
    // 25 units in and 20 units off, at 0.25 a frame.
    const Case cases[] = {
        {"in to the counter", HUMAN_STATE::MOVE, Human::ORDER_TARGET_POS, 100},
        {"off past the door", HUMAN_STATE::EXIT, Human::EXIT_TARGET_POS, 80},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.walk);
        CustomerWorld shop;
        engine::Ref<Human> human;
        if (c.walking == HUMAN_STATE::MOVE)
        {
            shop.manager->ChangeCurrentHuman();
            human = shop.Current();
            ASSERT_TRUE(human);
            EXPECT_EQ(human->GetTransform().LocalPosition(), Human::WAIT_TARGET_POS);
        }
        else
        {
            shop.manager->SetCurrentOrderHuman();
            human = shop.Current();
            ASSERT_TRUE(human);
            human->State = HUMAN_STATE::EXIT;
        }
        ASSERT_TRUE(human->HumanAnimator() != nullptr);
        human->HumanAnimator()->SetBool(Human::HUMAN_ANIMA_BOOL_NAME, true);

        shop.world.RunFrames(c.frames - 1);
        ASSERT_TRUE(human);
        EXPECT_EQ(human->State, c.walking) << "one step short";
        EXPECT_FLOAT_EQ(engine::Vector3::Distance(human->GetTransform().LocalPosition(), c.target),
                        Human::MOVE_PER_FRAME);
        EXPECT_TRUE(human->HumanAnimator()->GetBool(Human::HUMAN_ANIMA_BOOL_NAME)) << "still walking";

        if (c.walking == HUMAN_STATE::MOVE)
        {
            shop.world.Frame();
            EXPECT_EQ(human->State, HUMAN_STATE::TURN_ORDER_BREFORE);
            EXPECT_EQ(human->GetTransform().LocalPosition(), c.target);
            EXPECT_FALSE(human->HumanAnimator()->GetBool(Human::HUMAN_ANIMA_BOOL_NAME));
        }
        else
        {
            shop.world.Frame();
            EXPECT_FALSE(human) << "removed once it reached the end of the walk";
        }
    }
}

TEST(Human, WaitingCustomerIsHeldAtTheStartFacingTheWalk)
{
    CustomerWorld shop;
    shop.manager->SetCurrentOrderHuman();
    engine::Ref<Human> human = shop.Current();
    ASSERT_TRUE(human);
    human->State = HUMAN_STATE::WAIT;
    human->GetTransform().SetLocalPosition({1.0f, 2.0f, 3.0f});
    shop.world.RunFrames(3);
    EXPECT_EQ(human->State, HUMAN_STATE::WAIT);
    EXPECT_EQ(human->GetTransform().LocalPosition(), Human::WAIT_TARGET_POS);
    EXPECT_TRUE(Quaternion::Approximately(human->GetTransform().LocalRotation(), Human::MOVING_ROTATION));
}

TEST(Human, TurnToTheCounterEndsOnlyOnTheExactRotationTheTurnAwayWithinHalfADegree)
{
    struct Case
    {
        const char* turn;
        HUMAN_STATE turning;
        HUMAN_STATE after;
        Quaternion target;
        bool exact;
        int frames;
    };
    // Each frame closes a quarter of the gap: 90 x 0.75^n. Turning away, the remainder's yaw is positive
    // and passes the half-degree test at n = 19. Turning to the counter it is negative and reads just under
    // 360, so the turn goes on until the interpolation lands on the target (within 1e-4 degrees: n = 48).
    const Case cases[] = {
        {"to the counter", HUMAN_STATE::TURN_ORDER_BREFORE, HUMAN_STATE::ORDER, Human::ORDER_WAIT_ROTATION,
         true, 48},
        {"away from it", HUMAN_STATE::TURN_ORDER_AFTER, HUMAN_STATE::EXIT, Human::MOVING_ROTATION, false, 19},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.turn);
        CustomerWorld shop;
        shop.manager->SetCurrentOrderHuman();
        engine::Ref<Human> human = shop.Current();
        ASSERT_TRUE(human);
        // Each turn starts from the other turn's end.
        const Quaternion start =
            c.target == Human::ORDER_WAIT_ROTATION ? Human::MOVING_ROTATION : Human::ORDER_WAIT_ROTATION;
        human->GetTransform().SetLocalRotation(start);
        human->State = c.turning;

        int frames = 0;
        int framesWithinHalfADegree = 0;
        while (human && human->State == c.turning && frames < 200)
        {
            if (Quaternion::Angle(human->GetTransform().LocalRotation(), c.target) < Human::TURNED_YAW)
            {
                ++framesWithinHalfADegree;
            }
            shop.world.Frame();
            ++frames;
        }
        ASSERT_TRUE(human);
        EXPECT_EQ(human->State, c.after);
        EXPECT_EQ(frames, c.frames);
        EXPECT_EQ(human->GetTransform().LocalRotation(), c.target) << "snapped onto the target";
        if (c.exact)
        {
            EXPECT_GT(framesWithinHalfADegree, 5) << "kept turning although within half a degree";
        }
        else
        {
            EXPECT_EQ(framesWithinHalfADegree, 0) << "ended in the first frame within half a degree";
        }
    }
}

TEST(Human, NextCustomerIsCreatedInTheFrameTheTurnAwayEnds)
{
    CustomerWorld shop;
    shop.manager->SetCurrentOrderHuman();
    engine::Ref<Human> leaving = shop.Current();
    ASSERT_TRUE(leaving);
    const int positionBefore = shop.tables->NowHumanIndex();
    leaving->State = HUMAN_STATE::TURN_ORDER_AFTER;

    while (leaving->State == HUMAN_STATE::TURN_ORDER_AFTER)
    {
        EXPECT_EQ(shop.Current(), leaving.Get()) << "still current while it turns away";
        shop.world.Frame();
    }
    EXPECT_EQ(leaving->State, HUMAN_STATE::EXIT);
    EXPECT_TRUE(leaving->HumanAnimator()->GetBool(Human::HUMAN_ANIMA_BOOL_NAME)) << "walks off";

    engine::Ref<Human> next = shop.Current();
    ASSERT_TRUE(next);
    EXPECT_NE(next.Get(), leaving.Get());
    EXPECT_EQ(next->State, HUMAN_STATE::MOVE);
    EXPECT_EQ(next->GetTransform().LocalPosition(), Human::WAIT_TARGET_POS);
    EXPECT_TRUE(Quaternion::Approximately(next->GetTransform().LocalRotation(), Human::MOVING_ROTATION));
    EXPECT_TRUE(next->HumanAnimator()->GetBool(Human::HUMAN_ANIMA_BOOL_NAME));
    EXPECT_EQ(next->GetTransform().Parent(), &shop.manager->GetTransform());
    EXPECT_EQ(shop.tables->NowHumanIndex(), positionBefore + 1) << "the customer table moved on";

    // The leaving customer walks off on its own and is removed; the new one is unaffected.
    shop.world.RunFrames(80);
    EXPECT_FALSE(leaving);
    ASSERT_TRUE(next);
    EXPECT_EQ(shop.Current(), next.Get());
}

}  // namespace
