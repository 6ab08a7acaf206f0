// The press area of the piping stations: no presses until a station enables it, the finger hint on the
// side asked for, a press takes the hints away, and a release is heard wherever the finger comes up.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/world.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_test_helpers.h"
#include "game/cooking/piping.h"
#include "game/input/world_input_driver.h"

namespace
{

using engine::Rect;
using engine::Vector2;

// Builds the press area and both hint images in one UI world and records the piping events as
// text. The driver is constructed from ui.world, so ui has to stay declared before it.
struct PipingWorld
{
    uitest::UiWorld ui;
    game::WorldInputDriver driver{ui.world};
    engine::Image& area =
        uitest::MakeElement<engine::Image>(ui.Root(), "PressArea", Rect(100.0f, 100.0f, 800.0f, 400.0f));
    game::Piping& piping = area.GetSceneObject().AddComponent<game::Piping>();
    engine::Image& right =
        uitest::MakeElement<engine::Image>(ui.Root(), "Right", Rect(700.0f, 500.0f, 100.0f, 100.0f));
    engine::Image& left =
        uitest::MakeElement<engine::Image>(ui.Root(), "Left", Rect(200.0f, 500.0f, 100.0f, 100.0f));
    // Each event appends its word and a space, so one comparison checks both count and order:
    // "down up " means one press followed by one release.
    std::string heard;
    // The middle of the press area: 100 + 800 / 2 = 500 and 100 + 400 / 2 = 300. The hints begin
    // at y = 500, so they do not cover this point.
    const Vector2 centre{500.0f, 300.0f};

    explicit PipingWorld(bool _withHints = true)
    {
        // Without hints the two images still exist, but the piping component is never told about
        // them.
        if (_withHints)
        {
            piping.SetFingerRight(engine::Ref<engine::Image>(right));
            piping.SetFingerLeft(engine::Ref<engine::Image>(left));
        }
        piping.DownEvent().AddAuthoredListener([this] { heard += "down "; });
        piping.UpEvent().AddAuthoredListener([this] { heard += "up "; });
        driver.Step();
    }
    bool RightShown() const { return right.GetSceneObject().ActiveSelf(); }
    bool LeftShown() const { return left.GetSceneObject().ActiveSelf(); }
};

TEST(Piping, TakesNoPressUntilEnabledAndShowsTheHintOfTheSideAsked)
{
    PipingWorld w;
    // Switched off before the first frame.
    EXPECT_FALSE(w.RightShown() || w.LeftShown());
    w.driver.Hold(w.centre, 5);
    EXPECT_EQ(w.heard, "");

    struct Case
    {
        bool right;
    };
    // Both sides run in the same world without a disable in between, so the second pass also shows
    // that enabling again brings back a hint after a press has hidden both.
    for (const Case c : {Case{true}, Case{false}})
    {
        SCOPED_TRACE(c.right);
        // Cleared so that the strings expected below cover this pass alone.
        w.heard.clear();
        w.piping.EnablePiping(c.right);
        EXPECT_EQ(w.RightShown(), c.right);
        EXPECT_EQ(w.LeftShown(), !c.right);
        ASSERT_TRUE(w.driver.Press(game::InputDriver::Mouse(), w.centre));
        w.driver.Step();
        EXPECT_EQ(w.heard, "down ");
        EXPECT_FALSE(w.RightShown() || w.LeftShown());
        w.driver.Release(game::InputDriver::Mouse(), w.centre);
        w.driver.Step();
        EXPECT_EQ(w.heard, "down up ");
    }

    w.piping.UnenablePiping();
    // The last press had already hidden both hints, so this checks that disabling does not bring
    // one back.
    EXPECT_FALSE(w.RightShown() || w.LeftShown());
    w.heard.clear();
    w.driver.Hold(w.centre, 5);
    EXPECT_EQ(w.heard, "");
}

TEST(Piping, WorksWithoutHintsAndHearsAReleaseOffTheArea)
{
    PipingWorld w(false);
    w.piping.EnablePiping(true);
    // Hints it was not given stay as they are.
    EXPECT_TRUE(w.RightShown() && w.LeftShown());
    ASSERT_TRUE(w.driver.Press(game::InputDriver::Mouse(), w.centre));
    w.driver.Step();
    // The area spans 100 to 900 across and 100 to 500 down, so this point is outside it on both
    // axes when the release comes.
    w.driver.Move(game::InputDriver::Mouse(), Vector2(50.0f, 1500.0f));
    w.driver.Step();
    w.driver.Release(game::InputDriver::Mouse(), Vector2(50.0f, 1500.0f));
    w.driver.Step();
    EXPECT_EQ(w.heard, "down up ");
}

}  // namespace
