// The safe area: a panel anchored over the screen's safe area before its first frame, and the
// rectangle trimmed side by side by the four switches.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/world.h"
#include "engine/math/rect.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/screens/safe_area.h"

namespace
{

using engine::Rect;
using engine::Vector2;

// Members are built in declaration order, so world must stay first: the references below it point
// at objects it owns. The SafeArea component also exists before the constructor body sets the
// screen and the anchors, so its anchoring has to happen later than its creation, or the body
// would overwrite it.
struct SafeAreaWorld
{
    engine::World world;
    engine::SceneObject& canvas = world.ActiveScene().CreateObject("Canvas");
    engine::SceneObject& panel = world.ActiveScene().CreateObject("SafePanel", &canvas);
    engine::RectTransform& rect = panel.AddComponent<engine::RectTransform>();
    game::SafeArea& safeArea = panel.AddComponent<game::SafeArea>();

    SafeAreaWorld(int _width, int _height, const Rect& _safeArea)
    {
        world.GetScreen().SetSize(_width, _height);
        world.GetScreen().SetSafeArea(_safeArea);
        canvas.AddComponent<engine::Canvas>();
        // Authored as a corner-pinned box with no offsets: the anchoring must replace all of that.
        rect.SetAnchorMin(Vector2(0.0f, 0.0f));
        // Equal anchors and a zero size make an empty box, so whatever area the panel covers later
        // comes from the anchoring alone.
        rect.SetAnchorMax(Vector2(0.0f, 0.0f));
        // Starts away from the centre so that the later check for (0.5, 0.5) can pass only if the
        // pivot was rewritten.
        rect.SetPivot(Vector2(0.0f, 0.0f));
        rect.SetSizeDelta(Vector2(0.0f, 0.0f));
    }
};

// Compares member by member so that a failure names the side that is off, with room for float
// rounding.
void ExpectRect(const Rect& _actual, const Rect& _expected)
{
    EXPECT_FLOAT_EQ(_actual.x, _expected.x);
    EXPECT_FLOAT_EQ(_actual.y, _expected.y);
    EXPECT_FLOAT_EQ(_actual.width, _expected.width);
    EXPECT_FLOAT_EQ(_actual.height, _expected.height);
}

TEST(SafeArea, StretchesItsPanelOverTheSafeAreaBeforeItsFirstFrame)
{
    const struct
    {
        std::string name;
        int width;
        int height;
        Rect safeArea;
        // Anchors are fractions of the screen: min is the near corner divided by the size, max the
        // far corner. In the landscape case x runs from 90 / 2400 to (90 + 2220) / 2400 = 2310 /
        // 2400.
        Vector2 min;
        Vector2 max;
    } cases[] = {
        {"whole screen", 1080, 1920, Rect(0.0f, 0.0f, 1080.0f, 1920.0f), {0.0f, 0.0f}, {1.0f, 1.0f}},
        {"notch and home bar",
         1080,
         2400,
         Rect(0.0f, 100.0f, 1080.0f, 2200.0f),
         {0.0f, 100.0f / 2400.0f},
         {1.0f, 2300.0f / 2400.0f}},
        {"landscape insets",
         2400,
         1080,
         Rect(90.0f, 0.0f, 2220.0f, 1040.0f),
         {90.0f / 2400.0f, 0.0f},
         {2310.0f / 2400.0f, 1040.0f / 1080.0f}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        SafeAreaWorld w(c.width, c.height, c.safeArea);
        // The switches do not take part in the anchoring.
        w.safeArea.SetIsAdjustTop(false);
        // The notch case would expose a switch that leaked into the anchors: with the top pushed
        // to the edge, max.y would be 1 rather than 2300 / 2400.
        w.safeArea.SetIsAdjustLeft(false);
        // One frame is all the panel gets; the anchors must be final when it ends.
        w.world.Frame();
        EXPECT_FLOAT_EQ(w.rect.AnchorMin().x, c.min.x);
        EXPECT_FLOAT_EQ(w.rect.AnchorMin().y, c.min.y);
        EXPECT_FLOAT_EQ(w.rect.AnchorMax().x, c.max.x);
        EXPECT_FLOAT_EQ(w.rect.AnchorMax().y, c.max.y);
        EXPECT_EQ(w.rect.Pivot(), Vector2(0.5f, 0.5f));
        // With its offsets left at zero the panel covers exactly the safe area on screen.
        const Rect onScreen = w.rect.ScreenRect();
        // Turning fractions such as 100 / 2400 back into pixels rounds, hence a tolerance of a
        // hundredth of a pixel.
        EXPECT_NEAR(onScreen.x, c.safeArea.x, 0.01f);
        EXPECT_NEAR(onScreen.y, c.safeArea.y, 0.01f);
        EXPECT_NEAR(onScreen.width, c.safeArea.width, 0.01f);
        EXPECT_NEAR(onScreen.height, c.safeArea.height, 0.01f);
    }
}

// Calls the static function directly, without a world. A width or height of zero or less cannot
// serve as a divisor, so the answer falls back to (0, 0) and (1, 1), whatever the safe area says.
TEST(SafeArea, AScreenWithoutAreaKeepsTheWholeScreenAnchors)
{
    const struct
    {
        int width;
        // Each dimension is zero once by itself, so testing only one of them would not pass; the
        // last row covers a negative width.
        int height;
    } screens[] = {{0, 0}, {0, 2400}, {1080, 0}, {-5, 2400}};
    for (const auto& screen : screens)
    {
        SCOPED_TRACE(std::to_string(screen.width) + " x " + std::to_string(screen.height));
        const game::SafeArea::Anchors anchors =
            game::SafeArea::GetSafeAnchors(Rect(0.0f, 100.0f, 1080.0f, 2200.0f), screen.width, screen.height);
        EXPECT_EQ(anchors.Min, Vector2(0.0f, 0.0f));
        EXPECT_EQ(anchors.Max, Vector2(1.0f, 1.0f));
    }
}

TEST(SafeArea, GetAdjustRectPushesEverySwitchedOffSideToTheScreenEdge)
{
    // Insets on every side of a 1080 x 2400 screen: left 30, right 50, bottom 100, top 100.
    const Rect insets(30.0f, 100.0f, 1000.0f, 2200.0f);
    const Rect bars(0.0f, 100.0f, 1080.0f, 2200.0f);
    const struct
    {
        std::string name;
        Rect safeArea;
        bool top, bottom, left, right;
        // Switching a side off moves only that edge. Left off takes x from 30 to 0 and widens to
        // 1030, so the right edge stays put; top off leaves y alone and only raises the height
        // from 2200 to 2300.
        Rect expected;
    } cases[] = {
        {"all on", insets, true, true, true, true, insets},
        {"top off", insets, false, true, true, true, Rect(30.0f, 100.0f, 1000.0f, 2300.0f)},
        {"top off, bars only", bars, false, true, true, true, Rect(0.0f, 100.0f, 1080.0f, 2300.0f)},
        {"bottom off", insets, true, false, true, true, Rect(30.0f, 0.0f, 1000.0f, 2300.0f)},
        {"left off", insets, true, true, false, true, Rect(0.0f, 100.0f, 1030.0f, 2200.0f)},
        {"right off", insets, true, true, true, false, Rect(30.0f, 100.0f, 1050.0f, 2200.0f)},
        {"left and right off", insets, true, true, false, false, Rect(0.0f, 100.0f, 1080.0f, 2200.0f)},
        {"top and bottom off", insets, false, false, true, true, Rect(30.0f, 0.0f, 1000.0f, 2400.0f)},
        {"all off", insets, false, false, false, false, Rect(0.0f, 0.0f, 1080.0f, 2400.0f)},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        SafeAreaWorld w(1080, 2400, c.safeArea);
        w.safeArea.SetIsAdjustTop(c.top);
        w.safeArea.SetIsAdjustBottom(c.bottom);
        w.safeArea.SetIsAdjustLeft(c.left);
        w.safeArea.SetIsAdjustRight(c.right);
        // No frame runs between the setters and this call, so the switches must take effect at
        // once.
        ExpectRect(w.safeArea.GetAdjustRect(c.safeArea, 1080, 2400), c.expected);
    }
}

}  // namespace
