// Window mouse and touch input reaching UI handlers: the right pointer ids, positions on the game screen,
// presses on the letterbox bars ignored, and cancelling.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/platform/pointer_input.h"
#include "engine/platform/window_letterbox.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/i_pointer_click_handler.h"
#include "engine/ui/i_pointer_down_handler.h"
#include "engine/ui/i_pointer_up_handler.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace
{

// One handler call as the target received it. The values are copied out, so they can be checked
// after the frame that delivered the event.
struct Heard
{
    std::string event;
    int pointerId = 0;
    engine::Vector2 position;
};

// Appends to one shared list from all three handlers, so the order between downs, ups and clicks
// is kept and can be compared directly.
class PressRecorder : public engine::Behaviour,
                      public engine::IPointerDownHandler,
                      public engine::IPointerUpHandler,
                      public engine::IPointerClickHandler
{
public:
    void OnPointerDown(engine::PointerEventData& _data) override
    {
        heard.push_back({"down", _data.pointerId, _data.position});
    }
    void OnPointerUp(engine::PointerEventData& _data) override
    {
        heard.push_back({"up", _data.pointerId, _data.position});
    }
    void OnPointerClick(engine::PointerEventData& _data) override
    {
        heard.push_back({"click", _data.pointerId, _data.position});
    }

    // Reduces the list to entries such as "down#0", leaving positions out so that tests can
    // compare order and ids on their own.
    std::vector<std::string> Events() const
    {
        std::vector<std::string> names;
        for (const Heard& entry : heard)
        {
            names.push_back(entry.event + "#" + std::to_string(entry.pointerId));
        }
        return names;
    }

    // Open to the tests, which read positions by index and clear it between two phases.
    std::vector<Heard> heard;
};

// A 720 x 1280 game screen whose whole area is a press target, shown in a window of the given shape.
struct InputWorld
{
    // The letterbox is sized first because the screen takes its size from the resulting game
    // viewport. A 1280 x 1280 drawable therefore still gives a 720 x 1280 screen, with the rest
    // left to the bars.
    InputWorld(int _windowWidth, int _windowHeight, int _drawableWidth, int _drawableHeight)
    {
        letterbox.Resize(_windowWidth, _windowHeight, _drawableWidth, _drawableHeight);
        world.GetScreen().SetSize(letterbox.GameViewport().width, letterbox.GameViewport().height);
        engine::SceneObject& canvas = world.ActiveScene().CreateObject("Canvas");
        canvas.AddComponent<engine::Canvas>();
        engine::SceneObject& area = world.ActiveScene().CreateObject("Area", &canvas);
        area.AddComponent<engine::Image>();
        engine::RectTransform& rect = *area.GetComponent<engine::RectTransform>();
        // Anchors at opposite corners with no extra size stretch the area over the whole canvas,
        // so a press anywhere on the game has a target.
        rect.SetAnchorMin(engine::Vector2(0.0f, 0.0f));
        rect.SetAnchorMax(engine::Vector2(1.0f, 1.0f));
        rect.SetSizeDelta(engine::Vector2(0.0f, 0.0f));
        recorder = &area.AddComponent<PressRecorder>();
    }

    // Declaration order matters here: the input is built from the letterbox and the event system
    // is looked up from the world, so both sources must exist first. The constructor body then
    // sizes the letterbox after the input has been tied to it.
    engine::World world;
    engine::WindowLetterbox letterbox;
    engine::PointerInput input{letterbox};
    engine::EventSystem& events = engine::EventSystem::For(world);
    PressRecorder* recorder = nullptr;
};

using Names = std::vector<std::string>;

// Window y runs down and screen y runs up, and a mouse position stands for the middle of its
// point. So 150 becomes 150.5, and 1130 becomes 1280 - 1130.5 = 149.5.
TEST(PointerInput, LeftMouseClickIsPointerZeroAtTheFlippedScreenPosition)
{
    InputWorld w(720, 1280, 720, 1280);
    w.input.MouseDown(w.events, {150, 1130});
    w.input.MouseUp(w.events, {150, 1130});
    // Input calls only queue events; the handlers run during the frame.
    w.world.Frame();

    ASSERT_EQ(w.recorder->Events(), (Names{"down#0", "up#0", "click#0"}));
    EXPECT_FLOAT_EQ(w.recorder->heard[0].position.x, 150.5f);
    EXPECT_FLOAT_EQ(w.recorder->heard[0].position.y, 149.5f);
}

// The half point is added before scaling by two: (75 + 0.5) * 2 = 151, and 1280 - (565 + 0.5) * 2
// = 149. Scaling first would give 150.5 for x.
TEST(PointerInput, HighDpiWindowPointsLandOnDrawablePixels)
{
    // Half as many window points as drawable pixels each way.
    InputWorld w(360, 640, 720, 1280);
    w.input.MouseDown(w.events, {75, 565});
    w.input.MouseUp(w.events, {75, 565});
    w.world.Frame();

    ASSERT_EQ(w.recorder->Events(), (Names{"down#0", "up#0", "click#0"}));
    EXPECT_FLOAT_EQ(w.recorder->heard[0].position.x, 151.0f);
    EXPECT_FLOAT_EQ(w.recorder->heard[0].position.y, 149.0f);
}

// Counts queued events without running a frame, so nothing is drained in between. The three are
// the down, the held move and the up; the moves before and after the press add nothing.
TEST(PointerInput, MouseOnlyMovesThePointerWhileTheButtonIsHeld)
{
    InputWorld w(720, 1280, 720, 1280);
    w.input.MouseMove(w.events, {100, 100});
    EXPECT_EQ(w.events.QueuedEventCount(), 0);

    w.input.MouseDown(w.events, {100, 100});
    w.input.MouseMove(w.events, {110, 100});
    w.input.MouseUp(w.events, {110, 100});
    w.input.MouseMove(w.events, {120, 100});
    EXPECT_EQ(w.events.QueuedEventCount(), 3);
}

// What matters is where a press starts. The mouse goes down at x = 100 and the finger at 0.05 *
// 1280 = 64, both within the 280-pixel bar, so moving or lifting over the game later does not turn
// them into presses.
TEST(PointerInput, PressOnALetterboxBarIsIgnoredUntilReleased)
{
    // Square window: 280-pixel bars left and right of the game.
    InputWorld w(1280, 1280, 1280, 1280);
    w.input.MouseDown(w.events, {100, 640});
    w.input.MouseMove(w.events, {640, 640});
    w.input.MouseUp(w.events, {640, 640});
    w.input.FingerDown(w.events, 77, {0.05f, 0.5f});
    w.input.FingerUp(w.events, 77, {0.5f, 0.5f});
    EXPECT_EQ(w.events.QueuedEventCount(), 0);
    EXPECT_FALSE(w.input.IsMouseDown());
    EXPECT_EQ(w.input.PointersDown(), 0);
}

// The press at 300 lies 20 pixels inside the game and the release at 20 lies on the left bar.
// Dropping that release would leave the target pressed, so it is moved to x = 0 and still
// completes a click.
TEST(PointerInput, ReleaseOffTheGameIsPulledOntoItsEdgeSoTheTargetHearsIt)
{
    InputWorld w(1280, 1280, 1280, 1280);
    w.input.MouseDown(w.events, {300, 640});
    w.input.MouseUp(w.events, {20, 640});
    w.world.Frame();

    ASSERT_EQ(w.recorder->Events(), (Names{"down#0", "up#0", "click#0"}));
    EXPECT_FLOAT_EQ(w.recorder->heard[1].position.x, 0.0f);
}

// Finger 5001 takes 0 and 5002 takes 1. Lifting 5001 frees 0, which 5003 then receives even though
// 1 is still held. The second half fills the ids up and checks that further presses are dropped
// together with their releases.
TEST(PointerInput, FingersTakeTheLowestFreeIdFromZeroAndExtraFingersAreIgnored)
{
    InputWorld w(720, 1280, 720, 1280);
    w.input.FingerDown(w.events, 5001, {0.2f, 0.2f});
    w.input.FingerDown(w.events, 5002, {0.4f, 0.4f});
    w.input.FingerUp(w.events, 5001, {0.2f, 0.2f});
    w.input.FingerDown(w.events, 5003, {0.6f, 0.6f});
    w.world.Frame();
    EXPECT_EQ(w.recorder->Events(), (Names{"down#0", "down#1", "up#0", "click#0", "down#0"}));
    // A finger position of 0.6 down the window is 40% up the screen.
    EXPECT_FLOAT_EQ(w.recorder->heard.back().position.x, 432.0f);
    // Finger positions are fractions of the window and get no half-pixel shift: 0.6 * 720 = 432
    // and (1 - 0.6) * 1280 = 512.
    EXPECT_FLOAT_EQ(w.recorder->heard.back().position.y, 512.0f);

    // Fill every pointer id; one more finger, or the mouse, changes nothing.
    for (int finger = 0; w.input.PointersDown() < engine::PointerInput::MAX_POINTERS; ++finger)
    {
        w.input.FingerDown(w.events, 6000 + finger, {0.5f, 0.5f});
    }
    // Runs the queue empty, so the count of zero below speaks only for the extra finger and the
    // mouse.
    w.world.Frame();
    w.recorder->heard.clear();
    w.input.FingerDown(w.events, 7000, {0.5f, 0.5f});
    w.input.FingerUp(w.events, 7000, {0.5f, 0.5f});
    w.input.MouseDown(w.events, {100, 100});
    w.input.MouseUp(w.events, {100, 100});
    EXPECT_EQ(w.events.QueuedEventCount(), 0);
    // The highest id being held confirms that the ids in use run from 0 without a gap.
    EXPECT_TRUE(w.events.IsPointerDown(engine::PointerInput::MAX_POINTERS - 1));
}

// The mouse has no reserved id. It holds 1 here until its own release, even after the finger has
// freed 0, so an id does not change in the middle of a press.
TEST(PointerInput, MouseAndFingersShareTheIds)
{
    InputWorld w(720, 1280, 720, 1280);
    // A finger already down keeps 0; the mouse takes the next free id.
    w.input.FingerDown(w.events, 5001, {0.5f, 0.5f});
    w.input.MouseDown(w.events, {100, 100});
    w.input.MouseMove(w.events, {110, 100});
    w.input.FingerUp(w.events, 5001, {0.5f, 0.5f});
    w.input.MouseUp(w.events, {110, 100});
    // With both lifted, the next press of either is 0 again.
    w.input.MouseDown(w.events, {100, 100});
    w.input.FingerDown(w.events, 5002, {0.5f, 0.5f});
    w.world.Frame();
    EXPECT_EQ(w.recorder->Events(),
              (Names{"down#0", "down#1", "up#0", "click#0", "up#1", "click#1", "down#0", "down#1"}));
    EXPECT_TRUE(w.input.IsMouseDown());
    EXPECT_EQ(w.input.PointersDown(), 2);
}

// Each held pointer ends with an up, so the target can drop its pressed look, but no click follows
// as it would after a normal release.
TEST(PointerInput, CancelAllReleasesEveryHeldPointerWithoutAClick)
{
    InputWorld w(720, 1280, 720, 1280);
    w.input.MouseDown(w.events, {100, 100});
    w.input.FingerDown(w.events, 42, {0.5f, 0.5f});
    // Delivers the two downs first, so that what is recorded after the clear comes from the cancel
    // alone.
    w.world.Frame();
    w.recorder->heard.clear();

    w.input.CancelAll(w.events);
    w.world.Frame();
    EXPECT_EQ(w.recorder->Events(), (Names{"up#0", "up#1"}));
    // Both the event system and the input must agree that nothing is held; otherwise a later press
    // would be given the wrong id.
    EXPECT_FALSE(w.events.IsPointerDown(0));
    EXPECT_FALSE(w.events.IsPointerDown(1));
    EXPECT_FALSE(w.input.IsMouseDown());
    EXPECT_EQ(w.input.PointersDown(), 0);
}

}  // namespace
