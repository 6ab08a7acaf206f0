// Animation events: each fires exactly once per pass of its time, in order, and playback survives
// whatever the receivers do (swap the controller, destroy the object, add or remove animators).
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "anim_test_helpers.h"
#include "engine/anim/animation_system.h"
#include "engine/anim/legacy_animation.h"
#include "engine/core/log_sinks.h"

namespace
{

using engine::AnimatedProperty;
using engine::AnimationClip;
using engine::Animator;
using engine::AnimatorController;
using enginetest::Calls;

// Frames last 1/60 s unless the clock is told otherwise, so five of them end at 0.083 s. The two
// frames of 0.3 s then reach 0.383 and 0.683, which puts the event at 0.5 inside the second jump
// without a frame landing on it.
TEST(AnimationEvents, OneLargeFrameFiresAPassedEventOnce)
{
    enginetest::AnimationWorld w;
    engine::SceneObject& hero = w.Make("Hero");
    w.Receiver(hero, "hero").Listen("Mid");
    auto clip = std::make_shared<AnimationClip>("Walk", 1.0f, false);
    clip->AddEvent(0.5f, "Mid");
    w.PlayOnAnimator(hero, clip);

    w.world.RunFrames(5);
    w.Clock().SetNextDelta(0.3);
    w.world.Frame();
    EXPECT_EQ(w.Count("hero.Mid"), 0) << "t = 0.383";
    w.Clock().SetNextDelta(0.3);
    w.world.Frame();
    EXPECT_EQ(w.Count("hero.Mid"), 1) << "t = 0.683";
    // Sixty more frames carry the time past the clip's end at 1.0 s. The clip does not loop, so
    // the count has to stay at 1.
    w.world.RunFrames(60);
    EXPECT_EQ(w.Count("hero.Mid"), 1);
}

// The clip is shorter than the long frame below, so a single update has to walk through more than
// two loops and report each event it passes in time order.
TEST(AnimationEvents, SeveralEventsAndLoopsInOneFrameFireInOrder)
{
    enginetest::AnimationWorld w;
    engine::SceneObject& hero = w.Make("Hero");
    w.Receiver(hero, "hero").Listen("Start").Listen("Half").Listen("End");
    auto clip = std::make_shared<AnimationClip>("Spin", 0.1f, true);
    // Authored out of order; the clip keeps them sorted.
    clip->AddEvent(0.1f, "End").AddEvent(0.0f, "Start").AddEvent(0.05f, "Half");
    w.PlayOnAnimator(hero, clip);

    w.world.Frame();
    EXPECT_EQ(*w.calls, Calls{"hero.Start"}) << "the event at 0 fires on entry";
    // Clearing the record here keeps the list below to what the long frame alone fires.
    w.calls->clear();
    // From t = 1/60 to about 0.2567: the end of one loop and the start of the next fire together.
    w.Clock().SetNextDelta(0.24);
    w.world.Frame();
    // The clip repeats every 0.1 s, so the frame passes Half at 0.05, End and Start at 0.1, Half
    // at 0.15, End and Start at 0.2 and Half at 0.25. End comes before Start where they share a
    // moment, because the old loop finishes before the new one begins.
    EXPECT_EQ(*w.calls, (Calls{"hero.Half", "hero.End", "hero.Start", "hero.Half", "hero.End", "hero.Start",
                               "hero.Half"}));
}

// Covers both borders of a state. Its time-0 event belongs to the entry, and its end event has to
// fire in the update that reaches the end, before the exit transition can leave the state.
TEST(AnimationEvents, EventsAtTheStartAndTheEndOfANonLoopingStateFireOnce)
{
    enginetest::AnimationWorld w;
    engine::SceneObject& hero = w.Make("Hero");
    w.Receiver(hero, "hero").Listen("EnterA").Listen("EndA").Listen("EnterB").Listen("EndB");
    auto a = std::make_shared<AnimationClip>("A", 0.5f, false);
    a->AddEvent(0.0f, "EnterA").AddEvent(0.5f, "EndA");
    auto b = std::make_shared<AnimationClip>("B", 0.5f, false);
    b->AddEvent(0.0f, "EnterB").AddEvent(0.5f, "EndB");
    auto controller = std::make_shared<AnimatorController>("Logo");
    controller->AddTrigger("Again").AddState("A", a).AddState("B", b);
    // Exit time is measured in clip lengths, so 1.0 means all 0.5 s of A, or 30 frames.
    controller->AddTransition("A", "B").ExitTime(1.0f);
    controller->AddTransition("B", "A").IfTrigger("Again");
    Animator& animator = hero.AddComponent<Animator>();
    animator.SetController(controller);

    w.world.Frame();
    EXPECT_EQ(*w.calls, Calls{"hero.EnterA"});
    // After 29 frames the time is 29/60 = 0.483 s, one step short of the end event.
    w.RunUntilFrame(29);
    EXPECT_EQ(w.Count("hero.EndA"), 0);
    w.world.Frame();
    EXPECT_EQ(w.Count("hero.EndA"), 1) << "frame 30 reaches t = 0.5";
    // Transitions are tested before time advances. Frame 31 therefore sees A at its end, enters B
    // and fires EnterB in the same update.
    w.world.Frame();
    EXPECT_EQ(*w.calls, (Calls{"hero.EnterA", "hero.EndA", "hero.EnterB"}));
    // B needs 30 frames to reach its end and is held there for the rest of these 90, so a hold
    // that counted as passing the end again would add more EndB calls.
    w.world.RunFrames(90);
    EXPECT_EQ(*w.calls, (Calls{"hero.EnterA", "hero.EndA", "hero.EnterB", "hero.EndB"}))
        << "B holds at its end and fires its end event only once";

    // B has no exit time, so it waits at its end until this trigger sends it back to A.
    animator.SetTrigger("Again");
    w.world.Frame();
    EXPECT_EQ(w.calls->back(), "hero.EnterA") << "re-entering a state fires its time-0 event again";
}

TEST(AnimationEvents, FrameTimesSummingToAHairShortOfAKeyStillReachItOnce)
{
    // Five frames of 0.02 s sum to just under 0.1 s in the precision the clock hands out; the event,
    // the stepped key and the exit time at 0.1 s must all count as reached in frame 5.
    enginetest::AnimationWorld w;
    // Sets the length of the frames that follow, where the other tests change one frame at a time.
    w.Clock().SetStep(0.02);
    engine::SceneObject& hero = w.Make("Hero");
    engine::SceneObject& lamp = w.Make("Lamp", &hero);
    w.Receiver(hero, "hero").Listen("At");
    auto clip = std::make_shared<AnimationClip>("Blink", 1.0f, false);
    clip->AddEvent(0.1f, "At");
    // ACTIVE keys are stepped: the lamp is switched off by the first frame and stays off until the
    // key at 0.1 s counts as reached.
    clip->AddTrack("Lamp", AnimatedProperty::ACTIVE).Key(0.0f, false).Key(0.1f, true);
    w.PlayOnAnimator(hero, clip);
    auto controller = std::make_shared<AnimatorController>("Timer");
    controller->AddState("Wait").AddState("Done");
    // Wait has no clip and so counts as 1 s long, which makes an exit time of 0.1 mean 0.1 s.
    controller->AddTransition("Wait", "Done").ExitTime(0.1f);
    Animator& timer = w.Make("Timer").AddComponent<Animator>();
    timer.SetController(controller);

    w.world.RunFrames(4);
    EXPECT_TRUE(w.calls->empty());
    EXPECT_FALSE(lamp.ActiveSelf());
    w.world.Frame();
    EXPECT_EQ(*w.calls, Calls{"hero.At"});
    EXPECT_TRUE(lamp.ActiveSelf());
    EXPECT_TRUE(timer.IsInState("Wait"));
    w.world.Frame();
    EXPECT_TRUE(timer.IsInState("Done")) << "frame 6 tests the transitions with frame 5's time";
    // The exact sum moves beyond 0.1 s in the next frames. An event already accepted a hair early
    // must not be found again there, so the call count stays at 1.
    w.world.RunFrames(5);
    EXPECT_EQ(w.calls->size(), 1u);
}

// Pause and Same share a time, so stopping the animator in the first handler has to cut off an
// event that is already due in the same update.
TEST(AnimationEvents, AnAnimatorStoppedByAnEventFiresNothingMoreThatUpdate)
{
    enginetest::AnimationWorld w;
    engine::SceneObject& hero = w.Make("Hero");
    auto clip = std::make_shared<AnimationClip>("Work", 1.0f, false);
    clip->AddEvent(0.1f, "Pause").AddEvent(0.1f, "Same").AddEvent(0.5f, "Later");
    Animator& animator = w.PlayOnAnimator(hero, clip);
    // Without this, enabling the animator again would restart the clip from time 0 and the events
    // at 0.1 s would come round a second time.
    animator.SetKeepStateOnDisable(true);
    w.Receiver(hero, "hero")
        .Listen("Pause", [&] { animator.SetEnabled(false); })
        .Listen("Same")
        .Listen("Later");

    // Frame 6 is t = 0.1 s, where both Pause and Same are due.
    w.RunUntilFrame(6);
    EXPECT_EQ(*w.calls, Calls{"hero.Pause"});
    animator.SetEnabled(true);
    // The 24 frames from 7 to 30 add 0.4 s to the kept 0.1 s and reach Later at 0.5 s. Same is not
    // made up for after the pause.
    w.RunUntilFrame(30);
    EXPECT_EQ(*w.calls, (Calls{"hero.Pause", "hero.Later"}))
        << "kept state: playback goes on from where it stopped";
}

// Here the swap comes from inside the writing of a pose: the ACTIVE track switches the popup on,
// its OnEnable runs at once and replaces the controller whose clip is being applied.
TEST(AnimationEvents, AnActivationHookThatSwapsTheControllerStopsTheOldClip)
{
    // Runs a test's own code when the object becomes active.
    struct Popup : engine::Behaviour
    {
        std::function<void()> onEnable;
        void OnEnable() override
        {
            // Calling an empty std::function throws, so a hook that has not been assigned yet is
            // passed over.
            if (onEnable)
            {
                onEnable();
            }
        }
    };
    enginetest::AnimationWorld w;
    engine::SceneObject& hero = w.Make("Hero");
    engine::SceneObject& popup = w.Make("Popup", &hero);
    // Switched off before the component is added, so that the first activation is the one made by
    // the clip.
    popup.SetActive(false);
    Animator& animator = hero.AddComponent<Animator>();
    auto next = std::make_shared<AnimatorController>("Next");
    next->AddState("Calm");
    popup.AddComponent<Popup>().onEnable = [&] { animator.SetController(next); };
    w.Receiver(hero, "hero").Listen("Old");
    {
        // The animator holds the only reference, so the swap frees the old controller and clip.
        auto old = std::make_shared<AnimatorController>("Old");
        auto clip = std::make_shared<AnimationClip>("Old", 1.0f, false);
        clip->AddTrack("Popup", AnimatedProperty::ACTIVE).Key(0.0f, false).Key(0.1f, true);
        clip->AddEvent(0.1f, "Old");
        old->AddState("Play", clip);
        animator.SetController(old);
    }

    w.RunUntilFrame(6);
    // Tracks are written before the events of the same update fire. The popup is therefore already
    // on, and the controller already replaced, when the event at 0.1 s would have its turn.
    EXPECT_TRUE(popup.ActiveSelf());
    EXPECT_TRUE(animator.IsInState("Calm"));
    EXPECT_TRUE(w.calls->empty()) << "the old clip's event at the same time does not fire";
}

// Delivery follows the order in which the receivers were added, and a component that does not
// listen must not stop the search for the next one.
TEST(AnimationEvents, EventsReachEveryReceiverOnTheAnimatorsObjectOnly)
{
    enginetest::AnimationWorld w;
    engine::SceneObject& hero = w.Make("Hero");
    engine::SceneObject& hand = w.Make("Hand", &hero);
    w.Receiver(hero, "first").Listen("Wave");
    w.Receiver(hero, "deaf");
    w.Receiver(hero, "second").Listen("Wave");
    // The child listens to both events but sits on another object. Its handler for Nobody does not
    // count, so that event is still reported as having no receiver.
    w.Receiver(hand, "child").Listen("Wave").Listen("Nobody");
    auto clip = std::make_shared<AnimationClip>("Greet", 1.0f, false);
    clip->AddEvent(0.1f, "Wave").AddEvent(0.2f, "Nobody");
    w.PlayOnAnimator(hero, clip);

    engine::ScopedLogCapture capture;
    // Twenty frames last 0.333 s and pass both events once.
    w.world.RunFrames(20);
    EXPECT_EQ(*w.calls, (Calls{"first.Wave", "second.Wave"}));
    EXPECT_EQ(capture->Lines(engine::LogLevel::ERROR),
              std::vector<std::string>{"AnimationEvent 'Nobody' on Hero has no receiver"});
}

// An event fires after the transitions of its update have been tested, so a trigger set by a
// handler has to stay set until the next update.
TEST(AnimationEvents, AnEventThatSetsATriggerLeadsToTheNextStateOnTheNextUpdate)
{
    enginetest::AnimationWorld w;
    engine::SceneObject& logo = w.Make("Logo");
    Animator& animator = logo.AddComponent<Animator>();
    w.Receiver(logo, "logo").Listen("EndLogoAnima", [&] { animator.SetTrigger("Next"); });
    auto clip = std::make_shared<AnimationClip>("Logo", 0.5f, false);
    clip->AddEvent(0.5f, "EndLogoAnima");
    auto controller = std::make_shared<AnimatorController>("Logo");
    controller->AddTrigger("Next").AddState("Logo", clip).AddState("Title");
    controller->AddTransition("Logo", "Title").IfTrigger("Next");
    animator.SetController(controller);

    // Frame 30 reaches the event at 0.5 s. The trigger is set by then, but the state changes in
    // frame 31.
    w.RunUntilFrame(30);
    EXPECT_EQ(w.Count("logo.EndLogoAnima"), 1);
    EXPECT_TRUE(animator.IsInState("Logo"));
    w.world.Frame();
    EXPECT_TRUE(animator.IsInState("Title"));
}

// Unlike a swap made while the pose is written, this one happens in the middle of delivering an
// event. Receivers of that event are still served, while later events of the old clip are dropped.
TEST(AnimationEvents, SwappingTheControllerFromAnEventStopsTheOldClipsEvents)
{
    enginetest::AnimationWorld w;
    engine::SceneObject& hero = w.Make("Hero");
    Animator& animator = hero.AddComponent<Animator>();
    auto next = std::make_shared<AnimatorController>("Next");
    auto shop = std::make_shared<AnimationClip>("Shop", 1.0f, false);
    shop->AddEvent(0.0f, "EnterShop");
    next->AddState("Shop", shop);
    w.Receiver(hero, "hero")
        .Listen("Swap", [&] { animator.SetController(next); })
        .Listen("After")
        .Listen("EnterShop");
    // A second receiver of the same event still gets it after the first one's swap.
    w.Receiver(hero, "witness").Listen("Swap");
    {
        // The animator holds the only reference, so the swap frees the old controller and clip mid-event.
        auto old = std::make_shared<AnimatorController>("Old");
        auto clip = std::make_shared<AnimationClip>("Old", 1.0f, false);
        clip->AddEvent(0.1f, "Swap").AddEvent(0.1f, "After").AddEvent(0.2f, "After");
        old->AddState("Play", clip);
        animator.SetController(old);
    }

    // Frame 6 reaches 0.1 s. The first After is due at the same moment as Swap and is cut off by
    // it.
    w.world.RunFrames(6);
    EXPECT_EQ(*w.calls, (Calls{"hero.Swap", "witness.Swap"}));
    // The new controller is in its default state at once, but its time-0 event waits for the next
    // update.
    EXPECT_TRUE(animator.IsInState("Shop"));
    w.world.Frame();
    EXPECT_EQ(*w.calls, (Calls{"hero.Swap", "witness.Swap", "hero.EnterShop"}));
    // Long enough to pass 0.2 s, where the second After would fire if anything of the old clip
    // were still playing.
    w.world.RunFrames(20);
    EXPECT_EQ(w.calls->size(), 3u);
}

TEST(AnimationEvents, DestroyingTheObjectFromAnEventEndsItsPlaybackSafely)
{
    enginetest::AnimationWorld w;
    engine::SceneObject& hero = w.Make("Hero");
    w.Receiver(hero, "hero").Listen("Leave", [&] { hero.Destroy(); }).Listen("After");
    auto clip = std::make_shared<AnimationClip>("Exit", 0.1f, true);
    clip->AddEvent(0.05f, "Leave").AddEvent(0.05f, "After");
    w.PlayOnAnimator(hero, clip);
    // Taken before the object goes away, because the plain reference must not be used afterwards
    // while a Ref can be tested.
    engine::Ref<engine::SceneObject> ref(hero);

    // One long frame passes the events of several loops; only the first one runs.
    w.Clock().SetNextDelta(0.3);
    // The clip lasts 0.1 s, so 0.3 s would pass Leave at 0.05, 0.15 and 0.25 s.
    w.world.Frame();
    EXPECT_EQ(*w.calls, Calls{"hero.Leave"});
    EXPECT_FALSE(ref);
    w.world.RunFrames(3);
    // The destroyed animator must also leave the system's list, not just stop playing.
    EXPECT_EQ(w.world.GetSystem<engine::AnimationSystem>()->DriverCount(), 0u);
}

// Five drivers are created in the order first, legacy, spawner, doomed, last, and both kinds of
// driver share that one order. The spawner changes the list while the system is walking it.
TEST(AnimationEvents, DriversRunInCreationOrderAndEventsMayAddOrRemoveThem)
{
    enginetest::AnimationWorld w;
    auto ping = std::make_shared<AnimationClip>("Ping", 1.0f, false);
    ping->AddEvent(0.0f, "Ping");
    // The return type is spelled out because a lambda would otherwise deduce a plain SceneObject
    // and return by value instead of by reference.
    const auto makePinger = [&](const std::string& _name) -> engine::SceneObject&
    {
        engine::SceneObject& object = w.Make(_name);
        w.Receiver(object, _name).Listen("Ping");
        return object;
    };

    engine::SceneObject& first = makePinger("first");
    w.PlayOnAnimator(first, ping);
    engine::SceneObject& legacy = makePinger("legacy");
    auto& player = legacy.AddComponent<engine::LegacyAnimation>();
    player.AddClip(ping);
    player.PlayClip("Ping");
    engine::SceneObject& doomed = makePinger("doomed");
    engine::SceneObject& spawner = makePinger("spawner");
    // Enough new animators that the system's list must grow while it is being walked.
    w.Receiver(spawner, "spawner")
        .Listen("Spawn",
                [&]
                {
                    doomed.Destroy();
                    for (int i = 0; i < 300; ++i)
                    {
                        w.PlayOnAnimator(makePinger("spawned"), ping);
                    }
                });
    auto spawn = std::make_shared<AnimationClip>("Spawn", 1.0f, false);
    spawn->AddEvent(0.0f, "Spawn");
    w.PlayOnAnimator(spawner, spawn);
    // Created after the spawner but destroyed by it before its turn.
    w.PlayOnAnimator(doomed, ping);
    engine::SceneObject& last = makePinger("last");
    w.PlayOnAnimator(last, ping);

    w.world.Frame();
    EXPECT_EQ(*w.calls, (Calls{"first.Ping", "legacy.Ping", "spawner.Spawn", "last.Ping"}))
        << "the doomed animator is skipped and the spawned ones wait for the next frame";
    w.calls->clear();
    w.world.Frame();
    EXPECT_EQ(w.Count("spawned.Ping"), 300);
    // Events at time 0 belong to the entry, so the drivers that ran in the first frame add nothing
    // here.
    EXPECT_EQ(w.calls->size(), 300u);
}

}  // namespace
