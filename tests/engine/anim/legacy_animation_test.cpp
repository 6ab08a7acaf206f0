// LegacyAnimation: playing named clips without a controller.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "anim_test_helpers.h"
#include "engine/anim/legacy_animation.h"
#include "engine/core/log_sinks.h"

namespace
{

using engine::AnimatedProperty;
using engine::AnimationClip;
using engine::LegacyAnimation;
using engine::Vector3;
using enginetest::Calls;

// Plays two named clips on a Door object with no controller and checks its position, its events
// and the player's state after a counted number of frames. The fixture builds both clips and hands
// them to the player, but starts neither. Open covers 30 units in 0.5 s and Swing 60 units in 1 s,
// so both move one unit per 1/60 s frame and X() reads as frames played. Clip events arrive in the
// shared calls list as "door." plus the event name.
struct LegacyWorld : enginetest::AnimationWorld
{
    // Members are initialised in declaration order, so door has to stay above player, which is
    // added to it.
    engine::SceneObject& door = Make("Door");
    LegacyAnimation& player = door.AddComponent<LegacyAnimation>();

    LegacyWorld()
    {
        Receiver(door, "door").Listen("Opened").Listen("Tick");
        auto open = std::make_shared<AnimationClip>("Open", 0.5f, false);
        open->AddTrack("", AnimatedProperty::LOCAL_POSITION)
            .Key(0.0f, Vector3::Zero())
            .Key(0.5f, Vector3(30.0f, 0.0f, 0.0f));
        // The event sits exactly on the clip's end, so it must fire in the same frame that stops
        // the player.
        open->AddEvent(0.5f, "Opened");
        auto swing = std::make_shared<AnimationClip>("Swing", 1.0f, true);
        swing->AddTrack("", AnimatedProperty::LOCAL_POSITION)
            .Key(0.0f, Vector3::Zero())
            .Key(1.0f, Vector3(60.0f, 0.0f, 0.0f));
        swing->AddEvent(0.0f, "Tick");
        player.AddClip(open);
        player.AddClip(swing);
    }
    float X() const { return door.GetTransform().LocalPosition().x; }
};

TEST(LegacyAnimation, PlayClipRunsAClipOnceAndHoldsItsEnd)
{
    LegacyWorld w;
    w.world.RunFrames(3);
    EXPECT_FALSE(w.player.IsPlaying());
    EXPECT_EQ(w.X(), 0.0f) << "nothing plays before PlayClip";

    ASSERT_TRUE(w.player.PlayClip("Open"));
    EXPECT_TRUE(w.player.IsPlaying());
    w.world.RunFrames(15);
    EXPECT_NEAR(w.X(), 15.0f, 1e-3f);
    EXPECT_TRUE(w.player.IsPlaying());
    w.world.RunFrames(15);
    EXPECT_NEAR(w.X(), 30.0f, 1e-3f);
    EXPECT_EQ(*w.calls, Calls{"door.Opened"});
    EXPECT_FALSE(w.player.IsPlaying()) << "a clip that does not loop stops at its end";
    w.world.RunFrames(30);
    EXPECT_NEAR(w.X(), 30.0f, 1e-3f);
    EXPECT_EQ(w.calls->size(), 1u);

    w.player.PlayClip("Open");
    // One frame from time 0 gives 1 unit; going on from the held end would leave X at 30.
    w.world.Frame();
    EXPECT_NEAR(w.X(), 1.0f, 1e-3f) << "played again from the start";
}

TEST(LegacyAnimation, LoopingClipWrapsAndStopHoldsThePose)
{
    LegacyWorld w;
    w.player.PlayClip("Swing");
    w.world.RunFrames(75);
    EXPECT_NEAR(w.X(), 15.0f, 1e-3f) << "1.25 s into a 1 s loop";
    // Tick sits at time 0, so it fires once at the start and once at the wrap after 60 frames.
    EXPECT_EQ(*w.calls, (Calls{"door.Tick", "door.Tick"}));
    EXPECT_TRUE(w.player.IsPlaying());

    w.player.Stop();
    w.world.RunFrames(60);
    EXPECT_FALSE(w.player.IsPlaying());
    EXPECT_NEAR(w.X(), 15.0f, 1e-3f);
    EXPECT_EQ(w.calls->size(), 2u);
}

TEST(LegacyAnimation, UnknownClipNameLogsAndKeepsTheCurrentClip)
{
    LegacyWorld w;
    w.player.PlayClip("Swing");
    w.world.RunFrames(10);
    engine::ScopedLogCapture capture;
    EXPECT_FALSE(w.player.PlayClip("Close"));
    EXPECT_TRUE(capture->Contains("LegacyAnimation on Door: no clip named Close"));
    w.world.Frame();
    EXPECT_TRUE(w.player.IsPlaying());
    EXPECT_EQ(w.player.CurrentClip()->Name(), "Swing");
    // Ten frames before the refused call and one after make 11, so the refusal neither restarted
    // nor paused Swing.
    EXPECT_NEAR(w.X(), 11.0f, 1e-3f);
}

TEST(LegacyAnimation, AutomaticClipStartsOverWheneverThePlayerIsEnabled)
{
    LegacyWorld w;
    w.player.SetAutomaticClip("Swing");
    w.world.RunFrames(30);
    EXPECT_NEAR(w.X(), 30.0f, 1e-3f);

    w.door.SetActive(false);
    w.world.RunFrames(5);
    w.door.SetActive(true);
    w.world.Frame();
    EXPECT_NEAR(w.X(), 1.0f, 1e-3f);
    // One Tick for each start: 30 frames end before the 1 s wrap, so looping adds none.
    EXPECT_EQ(w.Count("door.Tick"), 2);
}

}  // namespace
