// The frame-rate display: it sets the target frame rate when created, switches itself off before its
// first frame, and once activated shows the average of one-second windows of 1 / frame time.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/world.h"
#include "engine/ui/text.h"
#include "game/screens/fps_checker.h"

namespace
{

// Frames and fixed steps of 1/8 s, both exact in binary, so every sample and window edge is exact.
constexpr double STEP = 0.125;

struct FpsWorld
{
    engine::ManualClock* clock = nullptr;
    engine::World world{MakeClock()};
    engine::SceneObject& object = world.ActiveScene().CreateObject("FPSChecker");
    engine::Text* text = nullptr;
    game::FPSChecker* checker = nullptr;

    std::unique_ptr<engine::Clock> MakeClock()
    {
        auto made = std::make_unique<engine::ManualClock>(STEP);
        clock = made.get();
        return made;
    }
    FpsWorld()
    {
        world.SetFixedDeltaTime(STEP);
        world.SetTargetFrameRate(30);
        text = &object.AddComponent<engine::Text>();
        text->SetText("untouched");
        checker = &object.AddComponent<game::FPSChecker>();
    }
};

TEST(FPSChecker, SetsSixtyFramesPerSecondAndSwitchesItselfOffBeforeItsFirstFrame)
{
    FpsWorld w;
    EXPECT_EQ(w.world.TargetFrameRate(), 60);
    EXPECT_EQ(w.checker->GetText(), w.text);
    w.world.RunFrames(20);
    EXPECT_FALSE(w.object.ActiveSelf());
    EXPECT_TRUE(w.checker->FpsList().empty());
    EXPECT_EQ(w.text->GetText(), "untouched");
}

TEST(FPSChecker, WhenActivatedShowsTheAverageOfEachOneSecondWindow)
{
    FpsWorld w;
    // Inactive past the first second, so the first active frame closes a window with no samples.
    w.world.RunFrames(12);
    ASSERT_GE(w.world.Time().fixedTime, 1.0f);
    w.object.SetActive(true);
    w.world.Frame();
    EXPECT_EQ(w.text->GetText(), "FPS:NaN");
    EXPECT_TRUE(w.checker->FpsList().empty());

    // Two long frames (4 per second) and three short ones (8): together one second of fixed steps.
    const double deltas[] = {0.25, 0.25, STEP, STEP, STEP};
    for (double delta : deltas)
    {
        w.clock->SetNextDelta(delta);
        w.world.Frame();
    }
    EXPECT_EQ(w.checker->FpsList(), (std::vector<float>{4.0f, 4.0f, 8.0f, 8.0f, 8.0f}));
    EXPECT_EQ(w.text->GetText(), "FPS:NaN");
    // The frame that closes the window adds no sample.
    w.world.Frame();
    EXPECT_EQ(w.text->GetText(), "FPS:6.4");
    EXPECT_TRUE(w.checker->FpsList().empty());

    // A steady window of short frames.
    w.world.RunFrames(7);
    EXPECT_EQ(w.checker->FpsList().size(), 7u);
    EXPECT_EQ(w.text->GetText(), "FPS:6.4");
    w.world.Frame();
    EXPECT_EQ(w.text->GetText(), "FPS:8");
}

}  // namespace
