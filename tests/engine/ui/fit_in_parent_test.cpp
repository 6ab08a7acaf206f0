// FitInParent: a layout of fixed size scaled uniformly to fit inside its parent, centred, following the
// parent when it changes.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/fit_in_parent.h"
#include "engine/ui/rect_transform.h"

namespace
{

using engine::Rect;
using engine::Vector2;

// Sets up a canvas holding an area, and in the area a frame with FitInParent, so that tests can
// choose both sizes and read the scale the frame ends up with. The constructor only prepares the
// objects; the scale is read after world.Frame(). The world member has to stay first and the
// parents before their children, because members are initialised in the order they are declared
// and these references are taken from the ones above.
struct FitWorld
{
    engine::World world;
    engine::SceneObject& canvas = world.ActiveScene().CreateObject("Canvas");
    engine::SceneObject& area = world.ActiveScene().CreateObject("Area", &canvas);
    engine::SceneObject& frame = world.ActiveScene().CreateObject("Frame", &area);
    engine::RectTransform& areaRect = area.AddComponent<engine::RectTransform>();
    engine::RectTransform& frameRect = frame.AddComponent<engine::RectTransform>();

    FitWorld(const Rect& _area, Vector2 _frameSize)
    {
        world.GetScreen().SetSize(1080, 2400);
        canvas.AddComponent<engine::Canvas>();
        // With anchors and pivot at the parent's bottom-left corner, the anchored position is the
        // area's own corner and the size delta its full size, so _area can be copied in unchanged.
        areaRect.SetAnchorMin(Vector2(0.0f, 0.0f));
        areaRect.SetAnchorMax(Vector2(0.0f, 0.0f));
        areaRect.SetPivot(Vector2(0.0f, 0.0f));
        areaRect.SetAnchoredPosition(_area.Position());
        areaRect.SetSizeDelta(_area.Size());
        frameRect.SetSizeDelta(_frameSize);
        frame.AddComponent<engine::FitInParent>();
    }
};

TEST(FitInParent, ScalesItsRectangleUniformlyToFitInsideItsParentCentred)
{
    const Vector2 reference(1080.0f, 1920.0f);
    // The scale is the smaller of the width and height ratios. For the 1080 x 1800 area these are
    // 1 and 1800 / 1920 = 0.9375, so 0.9375 wins; for the 540 wide one, 0.5 beats 1.25.
    const struct
    {
        std::string name;
        Rect area;
        float scale;
    } cases[] = {
        {"same size", Rect(0.0f, 0.0f, 1080.0f, 1920.0f), 1.0f},
        {"shorter: the height decides", Rect(0.0f, 100.0f, 1080.0f, 1800.0f), 0.9375f},
        {"taller: the width decides", Rect(0.0f, 100.0f, 1080.0f, 2200.0f), 1.0f},
        {"narrower", Rect(30.0f, 0.0f, 540.0f, 2400.0f), 0.5f},
        {"larger", Rect(0.0f, 0.0f, 1080.0f * 2.0f, 1920.0f * 3.0f), 2.0f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        FitWorld w(c.area, reference);
        w.world.Frame();
        EXPECT_FLOAT_EQ(w.frame.GetTransform().LocalScale().x, c.scale);
        EXPECT_FLOAT_EQ(w.frame.GetTransform().LocalScale().y, c.scale);
        // The fit is flat, so depth keeps its scale of 1.
        EXPECT_FLOAT_EQ(w.frame.GetTransform().LocalScale().z, 1.0f);
        const Rect onScreen = w.frameRect.ScreenRect();
        EXPECT_NEAR(onScreen.width, reference.x * c.scale, 0.01f);
        EXPECT_NEAR(onScreen.height, reference.y * c.scale, 0.01f);
        // Equal centres mean the spare room is split evenly: the 2200 high area leaves 280, so 140
        // above and 140 below.
        EXPECT_NEAR(onScreen.Center().x, c.area.Center().x, 0.01f);
        EXPECT_NEAR(onScreen.Center().y, c.area.Center().y, 0.01f);
    }
}

TEST(FitInParent, FollowsItsParentAndKeepsItsScaleWithoutArea)
{
    FitWorld w(Rect(0.0f, 0.0f, 1080.0f, 1920.0f), Vector2(1080.0f, 1920.0f));
    w.world.Frame();
    EXPECT_FLOAT_EQ(w.frame.GetTransform().LocalScale().x, 1.0f);
    // Only the parent is changed, and nothing is called on the frame. The next Frame() has to
    // notice it and go to 540 / 1080 = 0.5.
    w.areaRect.SetSizeDelta(Vector2(540.0f, 1920.0f));
    w.world.Frame();
    EXPECT_FLOAT_EQ(w.frame.GetTransform().LocalScale().x, 0.5f);
    // A frame with no area has nothing to fit: the last scale stays.
    w.frameRect.SetSizeDelta(Vector2(0.0f, 1920.0f));
    // The width ratio would now divide by zero, so a fit made here could give an infinite scale.
    w.world.Frame();
    EXPECT_FLOAT_EQ(w.frame.GetTransform().LocalScale().x, 0.5f);
}

}  // namespace
