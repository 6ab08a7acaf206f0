// Clip tracks: what each property writes over time, and how missing targets are reported.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "anim_test_helpers.h"
#include "engine/core/log_sinks.h"
#include "engine/ui/image.h"
#include "engine/ui/panel_group.h"
#include "engine/ui/rect_transform.h"

namespace
{

using engine::AnimatedProperty;
using engine::AnimationClip;
using engine::Color;
using engine::Vector3;

// Times are summed from 1/60 s steps and values are interpolated in float, so results can miss the
// decimal figures by a rounding error.
constexpr float TOLERANCE = 1e-4f;

// Compares each component by itself, so a failure names the axis that is off.
void ExpectNear(const Vector3& _actual, const Vector3& _expected)
{
    EXPECT_NEAR(_actual.x, _expected.x, TOLERANCE);
    EXPECT_NEAR(_actual.y, _expected.y, TOLERANCE);
    EXPECT_NEAR(_actual.z, _expected.z, TOLERANCE);
}

// Alpha is checked too, since tracks can write it either with the colour or alone.
void ExpectNear(const Color& _actual, const Color& _expected)
{
    EXPECT_NEAR(_actual.r, _expected.r, TOLERANCE);
    EXPECT_NEAR(_actual.g, _expected.g, TOLERANCE);
    EXPECT_NEAR(_actual.b, _expected.b, TOLERANCE);
    EXPECT_NEAR(_actual.a, _expected.a, TOLERANCE);
}

// A world with one object for each kind of target. Members are initialised in declaration order
// after the base class, so the world must exist before Make runs, a parent must stand above its
// children, and an object above the component added to it.
struct TrackTargets : enginetest::AnimationWorld
{
    engine::SceneObject& root = Make("Screen");
    engine::SceneObject& body = Make("Body", &root);
    engine::SceneObject& icon = Make("Icon", &body);
    engine::SceneObject& shadow = Make("Shadow", &root);
    engine::SceneObject& panel = Make("Panel", &root);
    engine::SceneObject& badge = Make("Badge", &root);
    engine::SceneObject& flag = Make("Flag", &root);
    engine::Image& iconImage = icon.AddComponent<engine::Image>();
    engine::Image& shadowImage = shadow.AddComponent<engine::Image>();
    engine::PanelGroup& panelGroup = panel.AddComponent<engine::PanelGroup>();
    // With a RectTransform on the badge, a LOCAL_POSITION track shows up as its anchored position,
    // depth included.
    engine::RectTransform& badgeRect = badge.AddComponent<engine::RectTransform>();
};

// All tracks play together in one clip, and the table lists the pose at chosen times. It takes in
// a time before a track's first key, times between keys, times exactly on a key, and one after the
// clip's end.
TEST(AnimationTracks, EveryPropertyFollowsItsKeysOverRealFrames)
{
    TrackTargets t;
    // The alpha track must leave red, green and blue alone, so they get values that differ from
    // one another and from white.
    t.shadowImage.SetColor(Color(0.2f, 0.4f, 0.6f, 1.0f));
    auto clip = std::make_shared<AnimationClip>("Show", 1.0f, false);
    // Keys out of order on purpose: the track sorts them.
    clip->AddTrack("Body", AnimatedProperty::LOCAL_POSITION)
        .Key(0.75f, Vector3(10.0f, -20.0f, 4.0f))
        .Key(0.25f, Vector3(0.0f, 0.0f, 0.0f));
    clip->AddTrack("Body", AnimatedProperty::LOCAL_EULER_ANGLES)
        .Key(0.0f, Vector3(0.0f, 0.0f, 0.0f))
        .Key(1.0f, Vector3(0.0f, 90.0f, 0.0f));
    clip->AddTrack("Body", AnimatedProperty::LOCAL_SCALE)
        .Key(0.0f, Vector3::One())
        .Key(1.0f, Vector3(3.0f, 1.0f, 2.0f));
    clip->AddTrack("Body/Icon", AnimatedProperty::IMAGE_COLOR)
        .Key(0.0f, Color(1.0f, 0.0f, 0.0f, 1.0f))
        .Key(1.0f, Color(0.0f, 0.0f, 1.0f, 0.0f));
    clip->AddTrack("Shadow", AnimatedProperty::IMAGE_ALPHA).Key(0.0f, 1.0f).Key(1.0f, 0.0f);
    // Reaches 1 at 0.5 s and holds it for the rest of the clip: 0.2 at 0.1 s, then 1 in the later
    // rows.
    clip->AddTrack("Panel", AnimatedProperty::PANEL_ALPHA).Key(0.0f, 0.0f).Key(0.5f, 1.0f);
    clip->AddTrack("Badge", AnimatedProperty::LOCAL_POSITION)
        .Key(0.0f, Vector3(0.0f, 0.0f, 0.0f))
        .Key(1.0f, Vector3(100.0f, 200.0f, 8.0f));
    // Bool keys are not blended. The flag takes a key's value from that key's time on, so it is on
    // at 0.5 and 0.7 s and off again exactly at 0.75 s.
    clip->AddTrack("Flag", AnimatedProperty::ACTIVE).Key(0.0f, false).Key(0.5f, true).Key(0.75f, false);
    t.PlayOnAnimator(t.root, clip);

    struct Case
    {
        int frame;  // 1/60 s each, so frame 30 is t = 0.5 s
        Vector3 position;
        float eulerY;
        Vector3 scale;
        Color icon;
        float shadowAlpha;
        float panelAlpha;
        Vector3 anchored;
        bool flagActive;
    };
    // Rows must be in rising frame order, because one world plays on from row to row.
    const Case cases[] = {
        {6,
         {0.0f, 0.0f, 0.0f},
         9.0f,
         {1.2f, 1.0f, 1.1f},
         {0.9f, 0.0f, 0.1f, 0.9f},
         0.9f,
         0.2f,
         {10.0f, 20.0f, 0.8f},
         false},
        {30,
         {5.0f, -10.0f, 2.0f},
         45.0f,
         {2.0f, 1.0f, 1.5f},
         {0.5f, 0.0f, 0.5f, 0.5f},
         0.5f,
         1.0f,
         {50.0f, 100.0f, 4.0f},
         true},
        {42,
         {9.0f, -18.0f, 3.6f},
         63.0f,
         {2.4f, 1.0f, 1.7f},
         {0.3f, 0.0f, 0.7f, 0.3f},
         0.3f,
         1.0f,
         {70.0f, 140.0f, 5.6f},
         true},
        {45,
         {10.0f, -20.0f, 4.0f},
         67.5f,
         {2.5f, 1.0f, 1.75f},
         {0.25f, 0.0f, 0.75f, 0.25f},
         0.25f,
         1.0f,
         {75.0f, 150.0f, 6.0f},
         false},
        // Past the end of a clip that does not loop: the last pose holds.
        {90,
         {10.0f, -20.0f, 4.0f},
         90.0f,
         {3.0f, 1.0f, 2.0f},
         {0.0f, 0.0f, 1.0f, 0.0f},
         0.0f,
         1.0f,
         {100.0f, 200.0f, 8.0f},
         false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE("frame " + std::to_string(c.frame));
        // Counts frames from the start of the world, so the second row runs 24 more frames, not
        // 30.
        t.RunUntilFrame(c.frame);
        ExpectNear(t.body.GetTransform().LocalPosition(), c.position);
        ExpectNear(t.body.GetTransform().LocalEulerAngles(), Vector3(0.0f, c.eulerY, 0.0f));
        ExpectNear(t.body.GetTransform().LocalScale(), c.scale);
        ExpectNear(t.iconImage.GetColor(), c.icon);
        // The first three numbers are the colour set before playback; only the alpha comes from
        // the clip.
        ExpectNear(t.shadowImage.GetColor(), Color(0.2f, 0.4f, 0.6f, c.shadowAlpha));
        EXPECT_NEAR(t.panelGroup.Alpha(), c.panelAlpha, TOLERANCE);
        ExpectNear(t.badgeRect.AnchoredPosition3D(), c.anchored);
        EXPECT_EQ(t.flag.ActiveSelf(), c.flagActive);
    }
}

// The clip moves 60 units a second, or one unit a frame, so the position read in each phase tells
// which frame's pose it belongs to.
TEST(AnimationTracks, PoseLandsBetweenUpdateAndLateUpdate)
{
    struct Probe : engine::Behaviour
    {
        // Starts at a value the clip does not produce, so a probe that did not run is told apart
        // from one that read 0.
        float seenInUpdate = -1.0f;
        float seenInLateUpdate = -1.0f;
        void Update() override { seenInUpdate = GetTransform().LocalPosition().x; }
        void LateUpdate() override { seenInLateUpdate = GetTransform().LocalPosition().x; }
    };
    enginetest::AnimationWorld w;
    engine::SceneObject& object = w.Make("Mover");
    Probe& probe = object.AddComponent<Probe>();
    auto clip = std::make_shared<AnimationClip>("Slide", 1.0f, false);
    clip->AddTrack("", AnimatedProperty::LOCAL_POSITION)
        .Key(0.0f, Vector3(0.0f, 0.0f, 0.0f))
        .Key(1.0f, Vector3(60.0f, 0.0f, 0.0f));
    w.PlayOnAnimator(object, clip);

    w.world.Frame();
    // The first Update runs before any pose is written, while LateUpdate of the same frame already
    // sees one step.
    EXPECT_EQ(probe.seenInUpdate, 0.0f);
    EXPECT_NEAR(probe.seenInLateUpdate, 1.0f, TOLERANCE);
    w.world.Frame();
    // Update still sees the pose of the frame before, one unit behind LateUpdate.
    EXPECT_NEAR(probe.seenInUpdate, 1.0f, TOLERANCE);
    EXPECT_NEAR(probe.seenInLateUpdate, 2.0f, TOLERANCE);
}

// A clip held at its end samples the same values every frame, and may reuse them, but still writes
// them every frame: what other code wrote in between is put back, as on the first frame of the hold.
TEST(AnimationTracks, AHeldPoseIsWrittenAgainOverOtherWritesEveryFrame)
{
    TrackTargets t;
    auto clip = std::make_shared<AnimationClip>("Hold", 0.5f, false);
    clip->AddTrack("Body", AnimatedProperty::LOCAL_POSITION)
        .Key(0.0f, Vector3(0.0f, 0.0f, 0.0f))
        .Key(0.5f, Vector3(5.0f, 0.0f, 0.0f));
    // The same turn at both ends: a curve that never changes.
    clip->AddTrack("Body", AnimatedProperty::LOCAL_EULER_ANGLES)
        .Key(0.0f, Vector3(0.0f, 90.0f, 0.0f))
        .Key(0.5f, Vector3(0.0f, 90.0f, 0.0f));
    // A single key gives the same value at every time, before the key as well as after it.
    clip->AddTrack("Body/Icon", AnimatedProperty::IMAGE_COLOR).Key(0.5f, Color(1.0f, 0.5f, 0.0f, 1.0f));
    t.PlayOnAnimator(t.root, clip);
    // One second is twice the clip's length, so the hold is well under way before other code
    // starts to interfere.
    t.world.RunFrames(60);
    engine::Transform& body = t.body.GetTransform();
    // Built from the same angles as the keys, so the comparison below can ask for exact equality.
    const engine::Quaternion turn = engine::Quaternion::Euler(0.0f, 90.0f, 0.0f);
    for (int frame = 0; frame < 3; ++frame)
    {
        // The values written over the pose change from one pass to the next, so a check that only
        // noticed the first foreign write would fail in the later passes.
        body.SetLocalPosition(Vector3(-1.0f, 2.0f, static_cast<float>(frame)));
        body.SetLocalEulerAngles(Vector3(10.0f * static_cast<float>(frame), 0.0f, 0.0f));
        t.iconImage.SetColor(Color(0.0f, 0.0f, 1.0f, 1.0f));
        t.world.Frame();
        // Exact, because a held clip gives the last key's own value and nothing is blended.
        EXPECT_EQ(body.LocalPosition(), Vector3(5.0f, 0.0f, 0.0f)) << "frame " << frame;
        EXPECT_EQ(body.LocalRotation(), turn) << "frame " << frame << ": the very rotation Euler gives";
        ExpectNear(t.iconImage.GetColor(), Color(1.0f, 0.5f, 0.0f, 1.0f));
    }
}

// The three broken tracks fail in different ways: no object at the path, an object without an
// Image and an object without a PanelGroup. The fourth is valid and shows that the others do not
// hold it back.
TEST(AnimationTracks, MissingTargetsAreReportedOncePerBindingAndSkipped)
{
    TrackTargets t;
    // Set up before playback starts, so a report made at any point from then on is caught.
    engine::ScopedLogCapture capture;
    auto clip = std::make_shared<AnimationClip>("Intro", 0.5f, true);
    clip->AddTrack("Body/Nope", AnimatedProperty::LOCAL_SCALE).Key(0.0f, Vector3::One());
    clip->AddTrack("Flag", AnimatedProperty::IMAGE_ALPHA).Key(0.0f, 0.5f);
    clip->AddTrack("Body", AnimatedProperty::PANEL_ALPHA).Key(0.0f, 0.5f);
    clip->AddTrack("Panel", AnimatedProperty::PANEL_ALPHA).Key(0.0f, 0.25f);
    t.PlayOnAnimator(t.root, clip);
    // 90 frames are 1.5 s, or three loops of the clip, enough for a repeated report to show.
    t.world.RunFrames(90);

    const std::string lines[] = {
        "AnimationClip 'Intro': skipping track 'Body/Nope' LOCAL_SCALE: no object at that path below Screen",
        "AnimationClip 'Intro': skipping track 'Flag' IMAGE_ALPHA: Flag has no Image",
        "AnimationClip 'Intro': skipping track 'Body' PANEL_ALPHA: Body has no PanelGroup",
    };
    for (const std::string& line : lines)
    {
        SCOPED_TRACE(line);
        EXPECT_TRUE(capture->Contains(line));
    }
    EXPECT_EQ(capture->Lines(engine::LogLevel::ERROR).size(), 3u)
        << "once per binding, not per frame or loop";
    EXPECT_EQ(t.panelGroup.Alpha(), 0.25f) << "the bound tracks still play";
}

// A track whose target has gone must not keep the old object or give up for good; it has to look
// up the path again and pick up the new one.
TEST(AnimationTracks, ReplacedTargetIsFoundAgainAfterTheOldOneIsDestroyed)
{
    enginetest::AnimationWorld w;
    engine::SceneObject& root = w.Make("Root");
    w.Make("Arm", &root);
    auto clip = std::make_shared<AnimationClip>("Wave", 1.0f, true);
    clip->AddTrack("Arm", AnimatedProperty::LOCAL_SCALE).Key(0.0f, Vector3(2.0f, 2.0f, 2.0f));
    w.PlayOnAnimator(root, clip);
    // The first frame binds the track to the original arm.
    w.world.Frame();

    root.Find("Arm")->Destroy();
    // One frame runs with no arm at all, so playback has to get through the gap.
    w.world.Frame();
    engine::SceneObject& newArm = w.Make("Arm", &root);
    // Starts once the new arm is there, so it covers just the frame that has to find it.
    engine::ScopedLogCapture capture;
    w.world.Frame();
    EXPECT_EQ(newArm.GetTransform().LocalScale(), Vector3(2.0f, 2.0f, 2.0f));
    EXPECT_TRUE(capture->Lines(engine::LogLevel::ERROR).empty());
}

// A track takes the one kind of key that suits its property. A refused key is logged and left out,
// and Key still returns the track so that the chain goes on.
TEST(AnimationTracks, KeysOfTheWrongKindAreRefused)
{
    engine::ScopedLogCapture capture;
    AnimationClip clip("Bad", 1.0f);
    engine::AnimationTrack& track =
        clip.AddTrack("Body", AnimatedProperty::LOCAL_SCALE).Key(0.0f, 1.0f).Key(0.5f, true);
    EXPECT_TRUE(track.Keys().empty());
    EXPECT_TRUE(capture->Contains(
        "AnimationTrack 'Body' LOCAL_SCALE: a float key does not fit; it takes Vector3 keys"));
    // The bool is reported as a bool, so it must not have been converted to float on its way in.
    EXPECT_TRUE(capture->Contains(
        "AnimationTrack 'Body' LOCAL_SCALE: a bool key does not fit; it takes Vector3 keys"));
}

}  // namespace
