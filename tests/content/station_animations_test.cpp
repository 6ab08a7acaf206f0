// The station animations played on the stations' own models with the manual clock: each clip plays
// once, its events fire exactly once at their moments, and a clip's tracks all find their parts.
#include "content/station_animations.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "content/station_models.h"
#include "engine/anim/anim_test_helpers.h"
#include "engine/anim/animation_clip.h"
#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/anim/legacy_animation.h"
#include "engine/core/log_sinks.h"
#include "engine/core/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/panel_group.h"
#include "engine/ui/rect_transform.h"

namespace
{

using content::StationAnimations;
using content::StationModels;

// One frame in seconds, the step of the manual clock in AnimationWorld; it serves as the tolerance
// for event times.
constexpr float FRAME = 1.0f / 60.0f;

TEST(StationAnimations, EveryClipPlaysOnce)
{
    const StationAnimations::ControllerPtr controllers[] = {
        StationAnimations::MakeOvenController(), StationAnimations::MakeBoxController(),
        StationAnimations::MakeCounterController(), StationAnimations::MakeWindowController()};
    for (const auto& controller : controllers)
    {
        for (const engine::AnimatorState& state : controller->States())
        {
            // A state may have no clip, and then there is nothing to check.
            if (state.clip != nullptr)
            {
                EXPECT_FALSE(state.clip->IsLooping()) << controller->Name() << " / " << state.name;
            }
        }
    }
    // The face clip is checked apart because it belongs to no controller; it is played by a
    // LegacyAnimation.
    EXPECT_FALSE(StationAnimations::MakeFaceMoveClip()->IsLooping());
}

// One station's animation: how it is started and the events it must fire, with their times from the
// moment the start parameter was set.
struct Case
{
    const char* name;
    // Must return the object that carries the Animator, because the test reads that component from
    // it and adds the event receiver to it.
    std::function<engine::SceneObject&(engine::Scene&)> build;
    // Sets the parameters for the waiting state, in which no event may fire.
    std::function<void(engine::Animator&)> prepare;
    std::function<void(engine::Animator&)> start;
    // Listed by rising time, all above zero: the test requires each event to come later than the
    // one before it, starting from 0.
    std::vector<std::pair<const char*, float>> events;
};

TEST(StationAnimations, EventsFireOnceAtTheirMoments)
{
    // The build functions capture this by reference, so it is declared ahead of the cases and
    // outlives them.
    const StationModels::PieceMaterials materials;
    const Case cases[] = {
        {"oven",
         [&](engine::Scene& _s) -> engine::SceneObject&
         { return *StationModels::BuildOvenStation(_s, nullptr, materials).root; },
         [](engine::Animator& _a)
         {
             _a.SetTrigger(StationAnimations::SHOW_TRAY);
             _a.SetBool(StationAnimations::IS_IN_TRAY, false);
         },
         [](engine::Animator& _a) { _a.SetBool(StationAnimations::IS_IN_TRAY, true); },
         {{StationAnimations::END_START_ANIMA, StationAnimations::BAKE_LENGTH}}},
        {"box",
         [&](engine::Scene& _s) -> engine::SceneObject&
         { return *StationModels::BuildBoxStation(_s, nullptr, materials).root; },
         [](engine::Animator& _a)
         {
             _a.SetBool(StationAnimations::IS_IN_BOX, false);
             _a.SetTrigger(StationAnimations::CREATED);
         },
         [](engine::Animator& _a) { _a.SetBool(StationAnimations::IS_IN_BOX, true); },
         {{StationAnimations::END_START_ANIMA, StationAnimations::PACK_LENGTH}}},
        {"counter",
         [&](engine::Scene& _s) -> engine::SceneObject&
         {
             engine::SceneObject& unit = _s.CreateObject("OrderUnit");
             StationModels::BuildCounterPlate(_s, unit, materials);
             // The plate is built onto a plain object made here, so the controller is attached by
             // hand; the oven and box builders return a root that already has its Animator.
             unit.AddComponent<engine::Animator>().SetController(StationAnimations::MakeCounterController());
             return unit;
         },
         [](engine::Animator& _a) { _a.SetBool(StationAnimations::IS_DELIVERY, false); },
         [](engine::Animator& _a) { _a.SetBool(StationAnimations::IS_DELIVERY, true); },
         {{StationAnimations::SHOW_RESULT, StationAnimations::SHOW_RESULT_TIME},
          {StationAnimations::HUMAN_EXIT, StationAnimations::HUMAN_EXIT_TIME}}},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        engine::ScopedLogCapture capture;
        // Each case gets a world of its own, so neither the clock nor any object carries over from
        // the station before.
        enginetest::AnimationWorld shop;
        engine::SceneObject& root = test.build(shop.world.ActiveScene());
        engine::Animator& animator = *root.GetComponent<engine::Animator>();
        enginetest::EventReceiver& receiver = shop.Receiver(root, "unit");
        std::map<std::string, std::vector<float>> fired;
        for (const auto& [operation, time] : test.events)
        {
            const std::string name = operation;
            // The callback runs in later frames, after this loop pass has ended, so it keeps its
            // own copy of the name; the map and the world are captured by reference and live until
            // the case ends.
            receiver.RegisterOperation(
                name, [&fired, &shop, name] { fired[name].push_back(shop.world.Time().time); });
        }
        shop.world.RunFrames(2);
        test.prepare(animator);
        // The camera takes a while to arrive: nothing fires before the station is started.
        shop.world.RunFrames(60);
        EXPECT_TRUE(fired.empty());

        test.start(animator);
        // No frame runs between setting the start parameter and reading the clock, so this is the
        // zero point for the event times.
        const float started = shop.world.Time().time;
        // Ten seconds at 60 frames a second, long enough for a clip that wrongly repeated to fire
        // its event a second time.
        shop.world.RunFrames(600);
        float previous = 0.0f;
        for (const auto& [operation, time] : test.events)
        {
            SCOPED_TRACE(operation);
            // Indexing the map creates an empty list for an event that never fired, so that case
            // fails here with size 0 and the read of element 0 below is not reached.
            ASSERT_EQ(fired[operation].size(), 1u) << "exactly once";
            const float at = fired[operation][0] - started;
            // Events can only be noticed on a frame, so one frame of error is allowed either way,
            // plus one per cent for float rounding. An event due at 1.0 s passes between about
            // 0.983 and 1.017 s.
            EXPECT_GE(at, time - FRAME * 1.01f);
            EXPECT_LE(at, time + FRAME * 1.01f);
            EXPECT_GT(at, previous) << "in their order";
            previous = at;
        }
        EXPECT_TRUE(capture->Lines(engine::LogLevel::ERROR).empty()) << "every track found its part";
    }
}

TEST(StationAnimations, OvenShowsTheTrayAgainForTheNextOrder)
{
    enginetest::AnimationWorld shop;
    StationModels::OvenStation oven = StationModels::BuildOvenStation(shop.world.ActiveScene(), nullptr, {});
    engine::Animator& animator = *oven.root->GetComponent<engine::Animator>();
    shop.Receiver(*oven.root, "oven").Listen(StationAnimations::END_START_ANIMA);
    // The second pass starts from where the first left the animator, with the tray inside, so it
    // shows that the trigger brings the tray out again.
    for (int order = 1; order <= 2; ++order)
    {
        animator.SetTrigger(StationAnimations::SHOW_TRAY);
        animator.SetBool(StationAnimations::IS_IN_TRAY, false);
        // Half a second without starting the bake: the oven must still be waiting in the show-tray
        // state with the tray held out.
        shop.world.RunFrames(30);
        EXPECT_EQ(animator.CurrentStateName(), StationAnimations::SHOW_TRAY_STATE);
        EXPECT_EQ(oven.tray->GetTransform().LocalPosition(), StationModels::OVEN_TRAY_OUT);
        animator.SetBool(StationAnimations::IS_IN_TRAY, true);
        shop.world.RunFrames(240);
        EXPECT_EQ(oven.tray->GetTransform().LocalPosition(), StationModels::OVEN_TRAY_IN) << "baked inside";
        // The journal is never cleared, so the count is a running total: 1 after the first order
        // and 2 after the second.
        EXPECT_EQ(shop.Count("oven." + std::string(StationAnimations::END_START_ANIMA)), order);
    }
}

TEST(StationAnimations, WindowOpensAndClosesWithIsShow)
{
    enginetest::AnimationWorld shop;
    engine::SceneObject& window = shop.Make("BonusWindow");
    window.AddComponent<engine::RectTransform>();
    engine::PanelGroup& panel = window.AddComponent<engine::PanelGroup>();
    // The clips find their parts by name, so the child must be called WINDOW_CONTENT; the panel
    // group that fades sits on the window itself, next to the Animator.
    engine::SceneObject& content = shop.Make(StationAnimations::WINDOW_CONTENT, &window);
    content.AddComponent<engine::RectTransform>();
    engine::Animator& animator = window.AddComponent<engine::Animator>();
    animator.SetController(StationAnimations::MakeWindowController());

    // IS_SHOW has not been set yet, so this checks the state the controller starts in.
    shop.world.RunFrames(2);
    EXPECT_FALSE(content.ActiveSelf()) << "closed at the start, taking no touches";
    EXPECT_EQ(panel.Alpha(), 0.0f);
    animator.SetBool(StationAnimations::IS_SHOW, true);
    // Half a second must be enough to finish opening, since alpha and scale are compared exactly
    // with their end values.
    shop.world.RunFrames(30);
    EXPECT_TRUE(content.ActiveSelf());
    EXPECT_EQ(panel.Alpha(), 1.0f);
    EXPECT_EQ(content.GetTransform().LocalScale(), engine::Vector3::One());
    animator.SetBool(StationAnimations::IS_SHOW, false);
    shop.world.RunFrames(30);
    EXPECT_FALSE(content.ActiveSelf());
    EXPECT_EQ(panel.Alpha(), 0.0f);
}

TEST(StationAnimations, FaceMoveLeavesTheHolderWhereItWasPutAndFadesTheFace)
{
    engine::ScopedLogCapture capture;
    enginetest::AnimationWorld shop;
    engine::SceneObject& holder = shop.Make("FaceMove");
    engine::RectTransform& rect = holder.AddComponent<engine::RectTransform>();
    engine::SceneObject& face = shop.Make(StationAnimations::FACE_IMAGE, &holder);
    face.AddComponent<engine::RectTransform>();
    engine::Image& image = face.AddComponent<engine::Image>();
    engine::LegacyAnimation& animation = holder.AddComponent<engine::LegacyAnimation>();
    animation.AddClip(StationAnimations::MakeFaceMoveClip());

    // A position away from zero, so that a clip writing to the holder's own position would be
    // noticed at the end.
    rect.SetAnchoredPosition(engine::Vector2(120.0f, -40.0f));
    ASSERT_TRUE(animation.PlayClip(StationAnimations::FACE_MOVE));
    // A third of a second in, the clip is still in the part where the face is shown at full
    // opacity.
    shop.world.RunFrames(20);
    EXPECT_TRUE(face.ActiveSelf());
    EXPECT_EQ(image.GetColor().a, 1.0f);
    // Eighty frames in all, about 1.33 seconds, by which time the clip must have ended by itself.
    shop.world.RunFrames(60);
    EXPECT_FALSE(animation.IsPlaying());
    EXPECT_FALSE(face.ActiveSelf()) << "the spent face is switched off";
    EXPECT_EQ(image.GetColor().a, 0.0f);
    EXPECT_EQ(rect.AnchoredPosition(), engine::Vector2(120.0f, -40.0f));
    EXPECT_EQ(holder.GetTransform().LocalScale(), engine::Vector3::One());
    EXPECT_TRUE(capture->Lines(engine::LogLevel::ERROR).empty());
}

}  // namespace
