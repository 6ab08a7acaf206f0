// The macaron piece: sizes for piping and for the finished result, the landing point over the cream,
// and the throw of the top shell along its curve, with or without the parts it moves.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/world.h"
#include "engine/math/math_test_helpers.h"
#include "game/cooking/macaron.h"

namespace
{

using engine::Vector3;

// Bit flags, so a set of parts fits in one int. ALL_PARTS & ~TOP is 15 without 4, which is 11:
// ring, filling and bottom.
enum Part
{
    RING = 1,
    FILLING = 2,
    TOP = 4,
    BOTTOM = 8,
    ALL_PARTS = RING | FILLING | TOP | BOTTOM,
};

// A macaron object with the chosen parts as children.
struct MacaronWorld
{
    explicit MacaronWorld(int _parts = ALL_PARTS)
    {
        engine::SceneObject& object = world.ActiveScene().CreateObject("Macaron");
        // Creates the child only when its bit is set and otherwise returns null, which SetParts
        // receives as a missing part.
        auto part = [&](int _which, const char* _name) -> engine::Transform*
        {
            if ((_parts & _which) == 0)
            {
                return nullptr;
            }
            return &world.ActiveScene().CreateObject(_name, &object).GetTransform();
        };
        ring = part(RING, "GuideRing");
        filling = part(FILLING, "Filling");
        top = part(TOP, "DoughTop");
        bottom = part(BOTTOM, "DoughBottom");
        macaron = &object.AddComponent<game::Macaron>();
        macaron->SetParts(ring, filling, top, bottom);
    }

    engine::World world;
    // These point into objects owned by world, so they are valid only as long as it lives; a part
    // that was left out stays null.
    engine::Transform* ring = nullptr;
    engine::Transform* filling = nullptr;
    engine::Transform* top = nullptr;
    engine::Transform* bottom = nullptr;
    game::Macaron* macaron = nullptr;
};

TEST(Macaron, InitReadiesThePiecesForPiping)
{
    MacaronWorld w;
    // The ring, cream size and landing state are all moved off their starting values first, so the
    // checks below show that Init resets them.
    w.ring->GetSceneObject().SetActive(false);
    w.macaron->SetFillingSclae(1.3f);
    w.macaron->TopGetOnState = 2;

    // The arguments size the ring, the top shell and the bottom shell. The ring scales on all
    // three axes, the shells only in X and Z, keeping their height at 1.
    w.macaron->Init(1.4f, 1.2f, 0.9f);
    EXPECT_TRUE(w.ring->GetSceneObject().ActiveSelf());
    EXPECT_EQ(w.ring->LocalScale(), Vector3(1.4f, 1.4f, 1.4f));
    EXPECT_EQ(w.top->LocalPosition(), Vector3(1.8f, -0.075f, 0.0f)) << "beside the bottom shell";
    EXPECT_EQ(w.top->LocalScale(), Vector3(1.2f, 1.0f, 1.2f));
    EXPECT_EQ(w.bottom->LocalScale(), Vector3(0.9f, 1.0f, 0.9f));
    EXPECT_EQ(w.filling->LocalScale(), Vector3::Zero());
    EXPECT_EQ(w.macaron->FillingScale(), 0.0f);
    EXPECT_EQ(w.macaron->TopGetOnState, 0);
}

TEST(Macaron, InitResultShowsTheFinishedMacaronAndLeavesRingAndCreamSize)
{
    MacaronWorld w;
    w.macaron->SetFillingSclae(1.7f);
    w.macaron->TopGetOnState = 2;

    // Here the first argument sizes the top shell and the last one the bottom shell; the ring has
    // no argument and keeps its scale.
    w.macaron->InitResult(1.2f, 1.0f, 1.1f);
    EXPECT_TRUE(engine::Vector3::Approximately(w.top->LocalPosition(), Vector3(0.0f, 0.6f, 0.0f)))
        << engine_test::Describe(w.top->LocalPosition());
    EXPECT_EQ(w.top->LocalScale(), Vector3(1.2f, 1.0f, 1.2f));
    EXPECT_EQ(w.filling->LocalScale(), Vector3(1.0f, 0.05f, 1.0f)) << "a flat disc of cream";
    EXPECT_EQ(w.bottom->LocalScale(), Vector3(1.1f, 1.0f, 1.1f));
    EXPECT_EQ(w.macaron->TopGetOnState, 0);
    // InitResult changes the cream's transform but not the remembered size, so after it
    // FillingScale and the visible scale differ: 1.7 against a flat disc 1.0 wide.
    EXPECT_EQ(w.macaron->FillingScale(), 1.7f);
    EXPECT_EQ(w.ring->LocalScale(), Vector3::One());
}

TEST(Macaron, RingHideAimsTheThrowAtTheTopOfTheCream)
{
    struct Case
    {
        float cream;
        float landingHeight;
    };
    // The landing height is 0.5 plus a tenth of the cream size: 0.5 + 0.1 * 2.0 = 0.7, and 0.5
    // with no cream.
    const Case cases[] = {{2.0f, 0.7f}, {0.0f, 0.5f}, {1.0f, 0.6f}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.cream);
        MacaronWorld w;
        w.macaron->Init(1.0f, 1.0f, 1.0f);
        // The order matters: Init sets the cream back to 0, so the size has to follow it, and
        // RingHide must come last because the target is worked out from the cream size.
        w.macaron->SetFillingSclae(c.cream);
        w.macaron->RingHide();
        EXPECT_FALSE(w.ring->GetSceneObject().ActiveSelf());
        EXPECT_TRUE(
            Vector3::Approximately(w.macaron->TopMoveTargetPos(), Vector3(0.0f, c.landingHeight, 0.0f)))
            << engine_test::Describe(w.macaron->TopMoveTargetPos());
    }
}

TEST(Macaron, CreamSizeNeedsACreamPart)
{
    MacaronWorld w(ALL_PARTS & ~FILLING);
    w.macaron->SetFillingSclae(1.5f);
    EXPECT_EQ(w.macaron->FillingScale(), 0.0f) << "nothing changes without the cream";
    w.macaron->RingHide();
    // With the cream size still 0, the throw aims at the bare height of 0.5 instead of the 0.65
    // that a size of 1.5 would give.
    EXPECT_EQ(w.macaron->TopMoveTargetPos(), Vector3(0.0f, 0.5f, 0.0f));

    MacaronWorld with;
    with.macaron->SetFillingSclae(1.5f);
    EXPECT_EQ(with.macaron->FillingScale(), 1.5f);
    EXPECT_EQ(with.filling->LocalScale(), Vector3(1.5f, 1.5f, 1.5f));
}

TEST(Macaron, CurvePointClampsItsParameter)
{
    const Vector3 p0(1.8f, -0.075f, 0.0f);
    const Vector3 p1(0.9f, 2.0f, 0.0f);
    const Vector3 p2(0.0f, 0.6f, 0.0f);
    struct Case
    {
        float t;
        Vector3 expected;
    };
    // A parameter below 0 gives the start point and one above 1 the end point, so a late frame
    // cannot carry the shell past its landing.
    const Case cases[] = {{-1.0f, p0}, {0.0f, p0}, {1.0f, p2}, {3.0f, p2}};
    for (const Case& c : cases)
    {
        EXPECT_EQ(game::Macaron::CalcLerpPoint(p0, p1, p2, c.t), c.expected) << "t = " << c.t;
    }
    // A quadratic Bezier curve at t = 0.5 weighs the points 0.25, 0.5 and 0.25. X is 0.45 + 0.45 +
    // 0 = 0.9, and Y is -0.01875 + 1.0 + 0.15 = 1.13125.
    EXPECT_TRUE(Vector3::Approximately(game::Macaron::CalcLerpPoint(p0, p1, p2, 0.5f),
                                       Vector3(0.9f, 1.13125f, 0.0f)));
}

TEST(Macaron, ThrowFollowsTheCurveAndLandsExactlyThenReportsItAFrameLater)
{
    MacaronWorld w;
    w.world.RunFrames(7);  // the throw counts from its own start, not from the scene load
    w.macaron->Init(1.0f, 1.0f, 1.0f);
    w.macaron->SetFillingSclae(1.0f);
    w.macaron->RingHide();
    // With a cream size of 1 this is (0, 0.6, 0), so together with the start beside the bottom
    // shell the curve is the one worked out in the test above.
    const Vector3 end = w.macaron->TopMoveTargetPos();
    const float startedAt = w.world.Time().timeSinceLevelLoad;

    w.macaron->StartGetOn();
    EXPECT_EQ(w.macaron->TopGetOnState, 1);
    EXPECT_EQ(w.top->LocalPosition(), Vector3(1.8f, -0.075f, 0.0f))
        << "the first step runs at once, at rate 0";

    // A quarter second in: half way along the curve, whose control point is the midpoint raised to 2.
    w.world.RunFrames(15);
    // 15 frames of 1/60 s are 0.25 s of a 0.5 s throw, so the rate is 0.5. The wider tolerance
    // allows for rounding in the summed frame times.
    EXPECT_TRUE(Vector3::Approximately(w.top->LocalPosition(), Vector3(0.9f, 1.13125f, 0.0f), 1e-4f))
        << engine_test::Describe(w.top->LocalPosition());
    EXPECT_EQ(w.macaron->TopGetOnState, 1);

    // It lands on the first frame at or after half a second, exactly on the end point.
    int frames = 15;
    // frames starts at 15 for the frames already run. The limit of 60 ends the loop if the clock
    // does not advance as expected, so the test fails instead of hanging.
    while (w.world.Time().timeSinceLevelLoad - startedAt < 0.5f && frames < 60)
    {
        EXPECT_NE(w.top->LocalPosition(), end) << "frame " << frames;
        w.world.Frame();
        ++frames;
    }
    // Half a second is 30 frames of 1/60 s; one more is accepted because the summed time may fall
    // just short of 0.5 on the thirtieth.
    EXPECT_GE(frames, 30);
    EXPECT_LE(frames, 31);
    EXPECT_EQ(w.top->LocalPosition(), end);
    EXPECT_EQ(w.macaron->TopGetOnState, 1) << "the landing is reported one frame after the last move";
    w.world.Frame();
    EXPECT_EQ(w.macaron->TopGetOnState, 2);

    // The throw is over: it moves the shell no more.
    w.top->SetLocalPosition(Vector3(5.0f, 5.0f, 5.0f));
    // The shell was put somewhere the curve never goes, so a throw that was still writing
    // positions would pull it away from there.
    w.world.RunFrames(10);
    EXPECT_EQ(w.top->LocalPosition(), Vector3(5.0f, 5.0f, 5.0f));
    EXPECT_EQ(w.macaron->TopGetOnState, 2);
}

// Whoever waits for the landing (the cream station throws the three shells one after another) must not
// wait forever because one macaron has no top shell.
TEST(Macaron, ThrowWithoutATopShellStillLandsOnTime)
{
    MacaronWorld w(ALL_PARTS & ~TOP);
    // The complete macaron serves as the clock: both worlds are stepped together, and the one
    // without a top shell must change state on the same frame.
    MacaronWorld full;
    for (MacaronWorld* m : {&w, &full})
    {
        m->macaron->Init(1.0f, 1.0f, 1.0f);
        m->macaron->RingHide();
        m->macaron->StartGetOn();
    }
    EXPECT_EQ(w.macaron->TopGetOnState, 1);
    int frames = 0;
    while (full.macaron->TopGetOnState != 2 && frames < 120)
    {
        // The loop runs only while the full macaron has not landed, so this catches the other one
        // reporting its landing too early.
        EXPECT_EQ(w.macaron->TopGetOnState, 1) << "frame " << frames;
        w.world.Frame();
        full.world.Frame();
        ++frames;
    }
    EXPECT_EQ(full.macaron->TopGetOnState, 2);
    EXPECT_EQ(w.macaron->TopGetOnState, 2) << "lands on the same frame as a macaron with its shell";
}

// Each operation leaves a missing part out and still does the rest.
TEST(Macaron, EveryPartIsOptional)
{
    // Each entry is the set to leave out. The last one removes everything, so the operations run
    // on a macaron with no parts at all.
    const int missing[] = {RING, FILLING, TOP, BOTTOM, ALL_PARTS};
    for (int gone : missing)
    {
        SCOPED_TRACE(gone);
        MacaronWorld w(ALL_PARTS & ~gone);
        w.macaron->Init(1.4f, 1.2f, 0.9f);
        EXPECT_EQ(w.macaron->TopGetOnState, 0);
        if (w.ring != nullptr)
        {
            EXPECT_EQ(w.ring->LocalScale(), Vector3(1.4f, 1.4f, 1.4f));
        }
        if (w.bottom != nullptr)
        {
            EXPECT_EQ(w.bottom->LocalScale(), Vector3(0.9f, 1.0f, 0.9f));
        }
        w.macaron->InitResult(1.1f, 1.0f, 1.3f);
        if (w.top != nullptr)
        {
            EXPECT_EQ(w.top->LocalScale(), Vector3(1.1f, 1.0f, 1.1f));
        }
        if (w.filling != nullptr)
        {
            EXPECT_EQ(w.filling->LocalScale(), Vector3(1.0f, 0.05f, 1.0f));
        }
        // InitResult has left the top shell in its finished place; Init puts it back beside the
        // bottom one before the throw.
        w.macaron->Init(1.0f, 1.0f, 1.0f);
        w.macaron->SetFillingSclae(2.0f);
        w.macaron->RingHide();
        w.macaron->StartGetOn();
        // The throw lands after 30 or 31 frames and is reported one frame later, so 32 frames are
        // just enough.
        w.world.RunFrames(32);
        EXPECT_EQ(w.macaron->TopGetOnState, 2);
        if (w.top != nullptr)
        {
            // Compared with the macaron's own target, because the height depends on the missing
            // part: 0.7 with cream of size 2, but 0.5 when the cream is gone.
            EXPECT_EQ(w.top->LocalPosition(), w.macaron->TopMoveTargetPos());
        }
    }
}

}  // namespace
