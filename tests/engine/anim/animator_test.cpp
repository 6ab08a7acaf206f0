// Animator: parameters, transitions (conditions, triggers, exit times), controller swaps and restarts.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "anim_test_helpers.h"
#include "engine/core/log_sinks.h"

namespace
{

using engine::AnimatedProperty;
using engine::AnimationClip;
using engine::Animator;
using engine::AnimatorController;
using engine::AnimatorTransitionBuilder;
using engine::Vector3;

// Moves along x at 60 units a second whatever the length, so at normal speed x equals the number
// of 1/60 s frames played. A clip of 0.5 s ends at x = 30.
std::shared_ptr<AnimationClip> SlideClip(const std::string& _name, float _length, bool _loop = false)
{
    auto clip = std::make_shared<AnimationClip>(_name, _length, _loop);
    clip->AddTrack("", AnimatedProperty::LOCAL_POSITION)
        .Key(0.0f, Vector3(0.0f, 0.0f, 0.0f))
        .Key(_length, Vector3(60.0f * _length, 0.0f, 0.0f));
    return clip;
}

// Each row builds one transition, sets parameters and runs a single frame. One frame is enough
// because transitions are tested in every update, the first included.
TEST(Animator, ParameterConditionsDecideWhetherATransitionFires)
{
    struct Case
    {
        const char* name;
        // Adds the row's conditions to the transition from From to To.
        std::function<void(AnimatorTransitionBuilder&)> conditions;
        // Runs after the controller is assigned, since assigning it gives the parameters their
        // defaults.
        std::function<void(Animator&)> set;
        bool fires;
    };
    // For rows that test the defaults: Flag is false and Stage is 0.
    const auto none = [](Animator&) {};
    const Case cases[] = {
        {"bool is true", [](auto& _t) { _t.IfTrue("Flag"); }, [](Animator& _a) { _a.SetBool("Flag", true); },
         true},
        {"bool is true, not set", [](auto& _t) { _t.IfTrue("Flag"); }, none, false},
        {"bool is false by default", [](auto& _t) { _t.IfFalse("Flag"); }, none, true},
        {"bool is false, set", [](auto& _t) { _t.IfFalse("Flag"); },
         [](Animator& _a) { _a.SetBool("Flag", true); }, false},
        {"int equals", [](auto& _t) { _t.IfEquals("Stage", 2); },
         [](Animator& _a) { _a.SetInteger("Stage", 2); }, true},
        {"int equals, other", [](auto& _t) { _t.IfEquals("Stage", 2); },
         [](Animator& _a) { _a.SetInteger("Stage", 3); }, false},
        {"int not equals", [](auto& _t) { _t.IfNotEquals("Stage", 2); },
         [](Animator& _a) { _a.SetInteger("Stage", 3); }, true},
        {"int not equals, equal", [](auto& _t) { _t.IfNotEquals("Stage", 2); },
         [](Animator& _a) { _a.SetInteger("Stage", 2); }, false},
        {"int greater", [](auto& _t) { _t.IfGreater("Stage", 2); },
         [](Animator& _a) { _a.SetInteger("Stage", 3); }, true},
        {"int greater, equal", [](auto& _t) { _t.IfGreater("Stage", 2); },
         [](Animator& _a) { _a.SetInteger("Stage", 2); }, false},
        {"int less", [](auto& _t) { _t.IfLess("Stage", 2); }, [](Animator& _a) { _a.SetInteger("Stage", 1); },
         true},
        {"int less, equal", [](auto& _t) { _t.IfLess("Stage", 2); },
         [](Animator& _a) { _a.SetInteger("Stage", 2); }, false},
        {"all conditions, one holds", [](auto& _t) { _t.IfTrue("Flag").IfGreater("Stage", 0); },
         [](Animator& _a) { _a.SetBool("Flag", true); }, false},
        {"all conditions hold", [](auto& _t) { _t.IfTrue("Flag").IfGreater("Stage", 0); },
         [](Animator& _a)
         {
             _a.SetBool("Flag", true);
             _a.SetInteger("Stage", 1);
         },
         true},
        {"condition on a parameter of another type never holds", [](auto& _t) { _t.IfTrue("Stage"); },
         [](Animator& _a) { _a.SetInteger("Stage", 1); }, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Keeps log lines of the row with mismatched types out of the test output; nothing is
        // checked in it.
        engine::ScopedLogCapture quiet;
        // A new world for each row, so that no parameter or state carries over.
        enginetest::AnimationWorld w;
        auto controller = std::make_shared<AnimatorController>("Hero");
        controller->AddBool("Flag").AddInteger("Stage", 0).AddState("From").AddState("To");
        AnimatorTransitionBuilder transition = controller->AddTransition("From", "To");
        c.conditions(transition);
        Animator& animator = w.Make("Hero").AddComponent<Animator>();
        animator.SetController(controller);
        c.set(animator);
        w.world.Frame();
        EXPECT_EQ(animator.IsInState("To"), c.fires) << animator.CurrentStateName();
    }
}

// All three transitions wait for the same trigger, so one that stayed set after use would push the
// animator on through the next state by itself.
TEST(Animator, TriggerStaysSetUntilOneTransitionConsumesIt)
{
    enginetest::AnimationWorld w;
    auto controller = std::make_shared<AnimatorController>("Steps");
    controller->AddTrigger("Go").AddBool("Ready").AddState("A").AddState("B").AddState("C");
    controller->AddTransition("A", "B").IfTrigger("Go");
    controller->AddTransition("B", "C").IfTrigger("Go");
    controller->AddTransition("C", "A").IfTrigger("Go").IfTrue("Ready");
    Animator& animator = w.Make("Hero").AddComponent<Animator>();
    animator.SetController(controller);

    animator.SetTrigger("Go");
    w.world.Frame();
    EXPECT_TRUE(animator.IsInState("B"));
    w.world.RunFrames(3);
    EXPECT_TRUE(animator.IsInState("B")) << "the trigger was consumed by A -> B";

    animator.SetTrigger("Go");
    w.world.Frame();
    EXPECT_TRUE(animator.IsInState("C"));

    // C -> A cannot fire yet, and a transition that fails on another condition must not use up the
    // trigger.
    animator.SetTrigger("Go");
    w.world.RunFrames(5);
    EXPECT_TRUE(animator.IsInState("C")) << "C -> A also needs Ready";
    animator.SetBool("Ready", true);
    w.world.Frame();
    EXPECT_TRUE(animator.IsInState("A")) << "the trigger waited, set, for five frames";
    // C -> A has consumed the trigger by now, otherwise A -> B would fire in this frame.
    w.world.Frame();
    EXPECT_TRUE(animator.IsInState("A"));

    animator.SetTrigger("Go");
    // Takes the trigger back before any update has seen it, so A -> B has nothing to act on.
    animator.ResetTrigger("Go");
    w.world.Frame();
    EXPECT_TRUE(animator.IsInState("A"));
}

// Two rules in one run for each setting: any-state transitions win over those of the current
// state, and one that leads to the current state is passed over unless self transitions are
// allowed.
TEST(Animator, AnyStateTransitionsComeFirstAndSkipTheirOwnTargetUnlessAllowed)
{
    for (const bool toSelf : {false, true})
    {
        SCOPED_TRACE(toSelf ? "can transition to self" : "skips its own target");
        enginetest::AnimationWorld w;
        auto controller = std::make_shared<AnimatorController>("Screen");
        controller->AddTrigger("Hide").AddBool("Next").AddState("Shown").AddState("Idle").AddState("Hidden");
        controller->AddTransition("Shown", "Idle").IfTrue("Next");
        // The fallback that shows whether the any-state transition was skipped: it waits for the
        // same trigger but leads elsewhere.
        controller->AddTransition("Hidden", "Idle").IfTrigger("Hide");
        controller->AddAnyStateTransition("Hidden").IfTrigger("Hide").CanTransitionToSelf(toSelf);
        Animator& animator = w.Make("Hero").AddComponent<Animator>();
        animator.SetController(controller);

        // Both ways out of Shown are open in the same frame, so the order of testing alone
        // decides.
        animator.SetBool("Next", true);
        animator.SetTrigger("Hide");
        w.world.Frame();
        EXPECT_TRUE(animator.IsInState("Hidden"))
            << "the any-state transition is tested before Shown -> Idle";

        // Lets time build up in Hidden, so that re-entering it can be told from simply staying
        // there.
        w.world.RunFrames(20);
        animator.SetTrigger("Hide");
        w.world.Frame();
        if (toSelf)
        {
            EXPECT_TRUE(animator.IsInState("Hidden"));
            // A clipless state counts as 1 s long. Had Hidden merely gone on, 22 frames would have
            // been played and the value would be 22/60 = 0.367.
            EXPECT_NEAR(animator.NormalizedTime(), 1.0f / 60.0f, 1e-4f) << "re-entered from time 0";
        }
        else
        {
            EXPECT_TRUE(animator.IsInState("Idle"))
                << "Any -> Hidden was skipped, so Hidden -> Idle took the trigger";
        }
    }
}

// The expected frame is the clip length times the exit time, divided by both speeds and multiplied
// by 60, plus one frame because the test comes before the time step. With 0.5 s, exit time 1 and
// animator speed 0.5 that is 60 + 1 = 61.
TEST(Animator, ExitTimeTransitionsFireOnceTheSourceStateHasPlayedLongEnough)
{
    struct Case
    {
        const char* name;
        float clipLength;  // 0: a clipless state
        bool loop;
        float stateSpeed;
        float animatorSpeed;
        float exitTime;
        int firstFrameInTarget;  // entered in frame 1; transitions are tested before time advances
    };
    const Case cases[] = {
        {"one clip length", 0.5f, false, 1.0f, 1.0f, 1.0f, 31},
        {"half a clip", 0.5f, false, 1.0f, 1.0f, 0.5f, 16},
        {"a clipless state lasts 1 s", 0.0f, false, 1.0f, 1.0f, 1.0f, 61},
        {"a looping clip counts its loops", 0.25f, true, 1.0f, 1.0f, 2.0f, 31},
        {"state speed", 0.5f, false, 2.0f, 1.0f, 1.0f, 16},
        {"animator speed", 0.5f, false, 1.0f, 0.5f, 1.0f, 61},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        enginetest::AnimationWorld w;
        auto controller = std::make_shared<AnimatorController>("Intro");
        // A length of 0 stands for no clip at all, so the state gets a null pointer rather than an
        // empty clip.
        controller->AddState("From", c.clipLength > 0.0f ? SlideClip("From", c.clipLength, c.loop) : nullptr,
                             c.stateSpeed);
        controller->AddState("To");
        controller->AddTransition("From", "To").ExitTime(c.exitTime);
        Animator& animator = w.Make("Hero").AddComponent<Animator>();
        animator.SetController(controller);
        animator.SetSpeed(c.animatorSpeed);

        // Stops at the frame whose time step reaches the exit time. The state has not changed yet,
        // because this frame tested its transitions before moving on.
        w.RunUntilFrame(c.firstFrameInTarget - 1);
        EXPECT_TRUE(animator.IsInState("From"));
        EXPECT_NEAR(animator.NormalizedTime(), c.exitTime, 1e-4f);
        w.world.Frame();
        EXPECT_TRUE(animator.IsInState("To"));
    }
}

// Tries each half alone before both together: first the flag without the time, then the time
// without the flag.
TEST(Animator, ExitTimeAndConditionsMustBothHold)
{
    enginetest::AnimationWorld w;
    auto controller = std::make_shared<AnimatorController>("Intro");
    controller->AddBool("Flag").AddState("From", SlideClip("From", 1.0f)).AddState("To");
    controller->AddTransition("From", "To").ExitTime(0.5f).IfTrue("Flag");
    Animator& animator = w.Make("Hero").AddComponent<Animator>();
    animator.SetController(controller);

    animator.SetBool("Flag", true);
    // Frame 30 still tests with 29/60 s on the clock and reaches 0.5 s afterwards, so the flag
    // must be cleared before frame 31.
    w.RunUntilFrame(30);
    EXPECT_TRUE(animator.IsInState("From")) << "the flag is set but the exit time is not reached";
    animator.SetBool("Flag", false);
    w.RunUntilFrame(45);
    EXPECT_TRUE(animator.IsInState("From")) << "the exit time is reached but the flag is off";
    // At 45/60 = 0.75 the exit time is long past. It counts as met from 0.5 on, not just in the
    // frame that crosses it, so the flag alone now decides.
    animator.SetBool("Flag", true);
    w.world.Frame();
    EXPECT_TRUE(animator.IsInState("To"));
}

// Both controllers use the same parameter names, so a value carried over by name would show up:
// Stage is 3 under the first controller and must become 7, the second one's default.
TEST(Animator, SwappingTheControllerRestartsAtItsDefaultStateWithItsDefaults)
{
    enginetest::AnimationWorld w;
    auto first = std::make_shared<AnimatorController>("First");
    first->AddBool("Flag", false)
        .AddInteger("Stage", 0)
        .AddState("Idle")
        .AddState("Busy", SlideClip("Busy", 1.0f));
    first->AddTransition("Idle", "Busy").IfTrue("Flag");
    auto second = std::make_shared<AnimatorController>("Second");
    auto title = std::make_shared<AnimationClip>("Title", 0.5f);
    title->AddTrack("", AnimatedProperty::LOCAL_SCALE).Key(0.0f, Vector3(5.0f, 5.0f, 5.0f));
    second->AddBool("Flag", true).AddInteger("Stage", 7).AddState("Title", title).AddState("Menu");
    second->AddTransition("Title", "Menu").ExitTime(1.0f);

    engine::SceneObject& hero = w.Make("Hero");
    Animator& animator = hero.AddComponent<Animator>();
    animator.SetController(first);
    animator.SetBool("Flag", true);
    animator.SetInteger("Stage", 3);
    // Leaves the first controller in its second state with some time played, so that both the
    // state and the time have something to lose.
    w.world.RunFrames(11);
    ASSERT_TRUE(animator.IsInState("Busy"));

    // The checks that follow come before any frame runs, so the restart has to be done by the call
    // itself, not by the next update.
    animator.SetController(second);
    EXPECT_EQ(animator.Controller(), second);
    EXPECT_EQ(animator.CurrentStateName(), "Title");
    EXPECT_TRUE(animator.GetBool("Flag"));
    EXPECT_EQ(animator.GetInteger("Stage"), 7);
    EXPECT_EQ(animator.NormalizedTime(), 0.0f);

    w.world.Frame();
    EXPECT_EQ(hero.GetTransform().LocalScale(), Vector3(5.0f, 5.0f, 5.0f));
    // Entered in frame 12, so half a second of Title has played when frame 42 tests the transitions.
    w.RunUntilFrame(41);
    EXPECT_TRUE(animator.IsInState("Title"));
    w.world.Frame();
    EXPECT_TRUE(animator.IsInState("Menu"));
}

// A parameter is found by name and type together. A wrong call is answered with one error, getters
// then return false or 0, and the stored values stay as they were.
TEST(Animator, WrongParameterNamesOrTypesLogOneLineAndChangeNothing)
{
    struct Case
    {
        // The whole expected log line, which also serves as the trace text.
        const char* line;
        std::function<void(Animator&)> call;
    };
    const Case cases[] = {
        {"Animator on Hero: no bool parameter named Nope", [](Animator& _a) { _a.SetBool("Nope", true); }},
        {"Animator on Hero: no int parameter named Flag", [](Animator& _a) { _a.SetInteger("Flag", 5); }},
        {"Animator on Hero: no trigger parameter named Stage", [](Animator& _a) { _a.SetTrigger("Stage"); }},
        {"Animator on Hero: no trigger parameter named Flag", [](Animator& _a) { _a.ResetTrigger("Flag"); }},
        {"Animator on Hero: no bool parameter named Go",
         [](Animator& _a) { EXPECT_FALSE(_a.GetBool("Go")); }},
        {"Animator on Hero: no int parameter named Nope",
         [](Animator& _a) { EXPECT_EQ(_a.GetInteger("Nope"), 0); }},
    };
    enginetest::AnimationWorld w;
    auto controller = std::make_shared<AnimatorController>("Hero");
    controller->AddBool("Flag").AddInteger("Stage", 4).AddTrigger("Go").AddState("Idle").AddState("Gone");
    controller->AddTransition("Idle", "Gone").IfTrigger("Go");
    Animator& animator = w.Make("Hero").AddComponent<Animator>();
    animator.SetController(controller);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.line);
        // One capture for each row, so that exactly one line is expected every time.
        engine::ScopedLogCapture capture;
        c.call(animator);
        EXPECT_EQ(capture->Lines(engine::LogLevel::ERROR), std::vector<std::string>{c.line});
    }
    // All rows ran on the same animator, so these values show the sum of their effects: both are
    // still the defaults.
    EXPECT_FALSE(animator.GetBool("Flag"));
    EXPECT_EQ(animator.GetInteger("Stage"), 4);
    // Go was read as a bool but not set as a trigger, so the transition out of Idle must not fire.
    w.world.Frame();
    EXPECT_TRUE(animator.IsInState("Idle"));

    // An animator without a controller has no parameters, so it answers with the same error.
    Animator& bare = w.Make("Bare").AddComponent<Animator>();
    engine::ScopedLogCapture capture;
    bare.SetBool("Flag", true);
    EXPECT_TRUE(capture->Contains("Animator on Bare: no bool parameter named Flag"));
}

// The controller holds the defaults and each animator its own current values, which lets many
// objects share one controller and still act apart.
TEST(Animator, ParametersBelongToEachAnimatorNotToTheSharedController)
{
    enginetest::AnimationWorld w;
    auto controller = std::make_shared<AnimatorController>("Customer");
    controller->AddBool("Flag").AddState("Idle").AddState("Go");
    controller->AddTransition("Idle", "Go").IfTrue("Flag");
    Animator& first = w.Make("First").AddComponent<Animator>();
    Animator& second = w.Make("Second").AddComponent<Animator>();
    first.SetController(controller);
    second.SetController(controller);

    first.SetBool("Flag", true);
    w.world.Frame();
    EXPECT_TRUE(first.IsInState("Go"));
    EXPECT_TRUE(second.IsInState("Idle"));
    EXPECT_FALSE(second.GetBool("Flag"));
    // The default in the shared controller must stay at 0 after one animator changed its own copy.
    EXPECT_EQ(controller->Parameters()[0].defaultValue, 0);
    // Joins after the change, so it would start with Flag set if the first animator had written to
    // the controller.
    Animator& third = w.Make("Third").AddComponent<Animator>();
    third.SetController(controller);
    EXPECT_FALSE(third.GetBool("Flag"));
}

// Goes through the ways an animator can stop running, with and without kept state. Busy moves one
// unit a frame, so the x position shows how many frames were played.
TEST(Animator, RunningAgainAfterDeactivationRestartsUnlessStateIsKept)
{
    enum class Switch
    {
        OBJECT,
        // Leaves the hero's own active flag alone; it stops because something above it is off.
        PARENT,
        COMPONENT,
    };
    struct Case
    {
        const char* name;
        Switch which;
        bool keep;
    };
    const Case cases[] = {
        {"object deactivated", Switch::OBJECT, false},
        {"parent deactivated", Switch::PARENT, false},
        {"animator disabled", Switch::COMPONENT, false},
        {"object deactivated, state kept", Switch::OBJECT, true},
        {"animator disabled, state kept", Switch::COMPONENT, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        enginetest::AnimationWorld w;
        auto controller = std::make_shared<AnimatorController>("Station");
        controller->AddBool("Flag").AddState("Idle").AddState("Busy", SlideClip("Busy", 1.0f));
        controller->AddTransition("Idle", "Busy").IfTrue("Flag");
        engine::SceneObject& parent = w.Make("Counter");
        engine::SceneObject& hero = w.Make("Hero", &parent);
        Animator& animator = hero.AddComponent<Animator>();
        animator.SetController(controller);
        animator.SetKeepStateOnDisable(c.keep);
        // Switches off, and later on again, whatever the row names, so the steps below are the
        // same for all rows.
        const auto turn = [&](bool _on)
        {
            switch (c.which)
            {
                case Switch::OBJECT:
                    hero.SetActive(_on);
                    break;
                case Switch::PARENT:
                    parent.SetActive(_on);
                    break;
                case Switch::COMPONENT:
                    animator.SetEnabled(_on);
                    break;
            }
        };

        animator.SetBool("Flag", true);
        // Frame 1 enters Busy and already plays one step, so x is 11 after 11 frames.
        w.world.RunFrames(11);
        ASSERT_TRUE(animator.IsInState("Busy"));
        turn(false);
        // Five frames without playback. Counting them would put x at 16 instead of 11.
        w.world.RunFrames(5);
        EXPECT_NEAR(hero.GetTransform().LocalPosition().x, 11.0f, 1e-3f) << "nothing plays while off";
        turn(true);
        // A single frame is enough to tell the two apart: kept state adds one step to 11, while a
        // restart shows Idle.
        w.world.Frame();
        if (c.keep)
        {
            EXPECT_TRUE(animator.IsInState("Busy"));
            EXPECT_TRUE(animator.GetBool("Flag"));
            EXPECT_NEAR(hero.GetTransform().LocalPosition().x, 12.0f, 1e-3f) << "continues where it paused";
        }
        else
        {
            EXPECT_TRUE(animator.IsInState("Idle"));
            // Flag is back at its default as well. If it were still set, the first update would
            // have moved straight on to Busy.
            EXPECT_FALSE(animator.GetBool("Flag"));
        }
    }
}

}  // namespace
