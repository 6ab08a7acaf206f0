// The customer manager: the first customer stands at the counter at once, a customer counts as ready
// to order only in ORDER, the exit waits 0.5 s of game time (or not at all when quick), the reaction
// follows the rank, and requests without a customer at the counter change nothing.
#include <gtest/gtest.h>

#include "customer_test_world.h"
#include "engine/core/log_sinks.h"
#include "engine/math/quaternion.h"

namespace
{

using customer_test::CustomerWorld;
using game::Human;
using game::HUMAN_STATE;

TEST(HumanManager, FirstCustomerIsPlacedAtTheCounterFacingIt)
{
    CustomerWorld shop;
    EXPECT_EQ(shop.Current(), nullptr) << "nobody until the first customer is placed";
    EXPECT_FALSE(shop.manager->IsCurrentHumanOrder());

    shop.manager->SetCurrentOrderHuman();
    Human* human = shop.Current();
    ASSERT_NE(human, nullptr);
    EXPECT_EQ(human->State, HUMAN_STATE::ORDER);
    EXPECT_EQ(human->GetTransform().LocalPosition(), Human::ORDER_TARGET_POS);
    EXPECT_EQ(human->GetTransform().LocalRotation(), Human::ORDER_WAIT_ROTATION);
    EXPECT_EQ(human->GetTransform().Parent(), &shop.manager->GetTransform());
    EXPECT_TRUE(shop.manager->IsCurrentHumanOrder());
    // The template at the customer table's current position.
    const int templateIndex =
        shop.tables->HumanIndexTable()[static_cast<std::size_t>(shop.tables->NowHumanIndex())];
    // The table entry at the current position is the template number, so an entry of 4 would mean
    // a customer named "Customer4".
    EXPECT_EQ(human->GetSceneObject().Name(), "Customer" + std::to_string(templateIndex));
}

TEST(HumanManager, PlacingTheFirstCustomerAgainReplacesTheOneStanding)
{
    CustomerWorld shop;
    shop.manager->SetCurrentOrderHuman();
    // Held as a Ref because it turns false once the customer is removed, which the check after the
    // frame depends on; a raw pointer could not show that.
    engine::Ref<Human> first = shop.Current();
    ASSERT_TRUE(first);
    shop.manager->SetCurrentOrderHuman();
    shop.world.Frame();
    EXPECT_FALSE(first) << "no second customer left standing at the counter";
    ASSERT_NE(shop.Current(), nullptr);
    EXPECT_EQ(shop.Current()->State, HUMAN_STATE::ORDER);
}

TEST(HumanManager, OnlyACustomerInOrderIsReadyToOrder)
{
    struct Case
    {
        HUMAN_STATE state;
        bool ready;
    };
    const Case cases[] = {
        {HUMAN_STATE::WAIT, false},
        {HUMAN_STATE::MOVE, false},
        {HUMAN_STATE::TURN_ORDER_BREFORE, false},
        {HUMAN_STATE::ORDER, true},
        {HUMAN_STATE::RESULT_ANIMA, false},
        {HUMAN_STATE::TURN_ORDER_AFTER, false},
        {HUMAN_STATE::EXIT, false},
    };
    CustomerWorld shop;
    shop.manager->SetCurrentOrderHuman();
    ASSERT_NE(shop.Current(), nullptr);
    for (const Case& c : cases)
    {
        // The state is written directly and read back without running a frame, so the customer's
        // own update cannot move it on before the check.
        shop.Current()->State = c.state;
        EXPECT_EQ(shop.manager->IsCurrentHumanOrder(), c.ready) << static_cast<int>(c.state);
    }
}

TEST(HumanManager, NextCustomerIsNotReadyUntilItFacesTheCounter)
{
    CustomerWorld shop;
    // With nobody at the counter yet, this request brings in a customer who still has to walk and
    // turn.
    shop.manager->ChangeCurrentHuman();
    engine::Ref<Human> human = shop.Current();
    ASSERT_TRUE(human);
    int frames = 0;
    // The limit of 400 frames ends the loop if the customer never reaches ORDER; the checks after
    // it then fail instead of the test hanging.
    while (human->State != HUMAN_STATE::ORDER && frames < 400)
    {
        EXPECT_FALSE(shop.manager->IsCurrentHumanOrder()) << "frame " << frames;
        shop.world.Frame();
        ++frames;
    }
    EXPECT_TRUE(shop.manager->IsCurrentHumanOrder());
    EXPECT_EQ(human->GetTransform().LocalRotation(), Human::ORDER_WAIT_ROTATION);
    // 100 frames of walking and the turn, which ends only on the exact rotation.
    EXPECT_GT(frames, 100 + 40);
    // The turn alone takes 48 frames in the customer's own tests, so the total should be near 148,
    // inside the allowed 141 to 159.
    EXPECT_LT(frames, 100 + 60);
}

TEST(HumanManager, ExitWaitsHalfASecondOfGameTimeUnlessQuick)
{
    struct Case
    {
        bool isQuick;
        // Frames after the request before the customer turns away (0: at once).
        int frames;
    };
    // 0.5 s at 60 frames per second.
    const Case cases[] = {{false, 30}, {true, 0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.isQuick ? "quick" : "after the reaction");
        // A new shop for each case, so no customer or pending wait carries over from the one
        // before.
        CustomerWorld shop;
        shop.world.RunFrames(7);  // the wait counts from the request, not from the start
        shop.manager->SetCurrentOrderHuman();
        engine::Ref<Human> human = shop.Current();
        ASSERT_TRUE(human);
        shop.manager->StartHumanResultAnima(3);
        // Confirms that the reaction is really playing; otherwise finding the walk controller
        // after the exit request would prove nothing.
        ASSERT_EQ(human->HumanAnimator()->Controller(), shop.reactions[3]);

        shop.manager->CurrentHumanExit(c.isQuick);
        EXPECT_EQ(human->HumanAnimator()->Controller(), shop.walkController) << "the reaction ends at once";
        // A quick exit has to show in the state before any frame runs, so this case ends here.
        if (c.frames == 0)
        {
            EXPECT_EQ(human->State, HUMAN_STATE::TURN_ORDER_AFTER);
            continue;
        }
        // Runs 29 of the 30 frames, so the next single frame pins the exact moment the wait ends.
        shop.world.RunFrames(c.frames - 1);
        EXPECT_EQ(human->State, HUMAN_STATE::RESULT_ANIMA) << "still waiting one frame before";
        shop.world.Frame();
        EXPECT_EQ(human->State, HUMAN_STATE::TURN_ORDER_AFTER);
    }
}

TEST(HumanManager, ReactionFollowsTheRank)
{
    CustomerWorld shop;
    shop.manager->SetCurrentOrderHuman();
    Human* human = shop.Current();
    ASSERT_NE(human, nullptr);
    for (int rank = 0; rank < game::HumanManager::RANK_COUNT; ++rank)
    {
        // The same customer serves every rank. The previous pass left it in RESULT_ANIMA, so it is
        // put back to ORDER for the state check below to mean something.
        human->State = HUMAN_STATE::ORDER;
        shop.manager->StartHumanResultAnima(rank);
        EXPECT_EQ(human->State, HUMAN_STATE::RESULT_ANIMA);
        EXPECT_EQ(human->HumanAnimator()->Controller(), shop.reactions[static_cast<std::size_t>(rank)])
            << rank;
    }
}

TEST(HumanManager, RankWithoutAReactionIsReportedAndTheCustomerStillReacts)
{
    // The shop has four reactions, at positions 0 to 3, so these are the nearest ranks outside the
    // list on either side.
    for (const int rank : {-1, 4})
    {
        SCOPED_TRACE(rank);
        engine::ScopedLogCapture capture;
        CustomerWorld shop;
        shop.manager->SetCurrentOrderHuman();
        Human* human = shop.Current();
        ASSERT_NE(human, nullptr);
        shop.manager->StartHumanResultAnima(rank);
        EXPECT_EQ(human->State, HUMAN_STATE::RESULT_ANIMA) << "so it leaves as usual";
        // With no reaction to switch to, the customer keeps the controller it came with.
        EXPECT_EQ(human->HumanAnimator()->Controller(), shop.walkController);
        EXPECT_TRUE(
            capture->Contains("HumanManager: no reaction animation for rank " + std::to_string(rank)));
    }
}

TEST(HumanManager, RequestsWithoutACustomerChangeNothing)
{
    CustomerWorld shop;
    shop.manager->StartHumanResultAnima(2);
    shop.manager->CurrentHumanExit(false);
    shop.manager->CurrentHumanExit(true);
    // Longer than the 30-frame exit wait, so a delayed effect of the unhurried request would have
    // shown up by now.
    shop.world.RunFrames(40);
    EXPECT_EQ(shop.Current(), nullptr);
    // The position moves on when a next customer is created, so 0 shows that none was.
    EXPECT_EQ(shop.tables->NowHumanIndex(), 0) << "no customer was made";
}

TEST(HumanManager, CustomerOnItsWayIsNotSentOff)
{
    struct Case
    {
        const char* request;
        bool isQuick;
    };
    const Case cases[] = {{"quick", true}, {"after the wait", false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.request);
        engine::ScopedLogCapture capture;
        CustomerWorld shop;
        shop.manager->ChangeCurrentHuman();
        engine::Ref<Human> human = shop.Current();
        ASSERT_TRUE(human);
        shop.world.RunFrames(10);
        shop.manager->CurrentHumanExit(c.isQuick);
        // One frame more than the 30-frame wait, so the delayed request has come due as well. With
        // the 10 frames before it, that is 41 of the 100 frames of the walk, so the customer
        // should still be in MOVE.
        shop.world.RunFrames(31);
        EXPECT_EQ(human->State, HUMAN_STATE::MOVE) << "keeps walking in";
        EXPECT_EQ(shop.Current(), human.Get());
        // The 1 is the numeric value of MOVE, the state in which the request found the customer.
        EXPECT_TRUE(
            capture->ContainsPrefix("HumanManager: the current customer is not at the counter (state 1)"));
    }
}

TEST(HumanManager, SecondExitRequestDoesNotTurnTheNextCustomerAway)
{
    engine::ScopedLogCapture capture;
    CustomerWorld shop;
    shop.manager->SetCurrentOrderHuman();
    engine::Ref<Human> first = shop.Current();
    ASSERT_TRUE(first);
    shop.manager->CurrentHumanExit(false);
    // Counted from the first request, its wait ends at frame 30, while the second one, made at
    // frame 29, comes due at about frame 59. The turn away takes 19 frames, so by then the next
    // customer has been walking in for roughly 10.
    shop.world.RunFrames(29);
    shop.manager->CurrentHumanExit(false);  // its wait ends while the next customer walks in
    // No reaction was started, so the first customer waits in ORDER. These two calls follow it
    // through the rest of the wait and then through the turn, whose end creates the next customer.
    ASSERT_GT(shop.FramesIn(first, HUMAN_STATE::ORDER), 0);
    ASSERT_GT(shop.FramesIn(first, HUMAN_STATE::TURN_ORDER_AFTER), 0);
    engine::Ref<Human> next = shop.Current();
    ASSERT_TRUE(next);
    ASSERT_NE(next.Get(), first.Get());

    // Goes well past the end of the second wait but stays within the 100-frame walk, so any state
    // other than MOVE would come from the leftover request.
    shop.world.RunFrames(40);
    EXPECT_EQ(shop.Current(), next.Get()) << "still the customer walking in";
    EXPECT_EQ(next->State, HUMAN_STATE::MOVE);
    EXPECT_EQ(shop.tables->NowHumanIndex(), 1) << "one change of customers only";
}

}  // namespace
