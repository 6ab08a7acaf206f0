// Dragging: the threshold, what begin-drag, drag and end-drag carry, the order of the release events, a
// drag taking the press from a control inside the dragged area, and cancelled pointers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui_test_helpers.h"

namespace
{

using engine::Rect;
using engine::Vector2;
using Names = std::vector<std::string>;

TEST(UiPointerDrag, BeginsOnlyPastTheThreshold)
{
    struct Case
    {
        const char* name;
        float threshold;
        Vector2 moveTo;
        bool begins;
    };
    const Case cases[] = {
        {"below the default threshold", engine::EventSystem::DEFAULT_DRAG_THRESHOLD, {107, 107}, false},
        {"exactly at it", engine::EventSystem::DEFAULT_DRAG_THRESHOLD, {110, 100}, false},
        {"just past it", engine::EventSystem::DEFAULT_DRAG_THRESHOLD, {108, 106.5f}, true},
        {"a larger threshold", 40.0f, {130, 100}, false},
        {"past the larger threshold", 40.0f, {100, 141}, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        uitest::UiWorld ui;
        ui.events.SetDragThreshold(c.threshold);
        engine::Image& area = uitest::MakeElement(ui.Root(), "area", Rect(0, 0, 1080, 1920));
        ui.AddProbe<uitest::DragProbe>(area.GetSceneObject(), "area");
        ui.Down(Vector2(100, 100));
        ui.Move(c.moveTo);
        EXPECT_EQ(ui.Take(), c.begins ? (Names{"area.BeginDrag", "area.Drag"}) : Names{});
    }
}

TEST(UiPointerDrag, DeliversDragEventsThenUpEndDragAndClickOnRelease)
{
    uitest::UiWorld ui;
    engine::Image& area = uitest::MakeElement(ui.Root(), "area", Rect(0, 0, 600, 600));
    uitest::PointerProbe& probe = ui.AddProbe<uitest::PointerProbe>(area.GetSceneObject(), "area");
    // The drag handler is found from the pressed graphic up: a child picture drags its parent.
    uitest::MakeElement(area.GetSceneObject(), "fruit", Rect(100, 100, 100, 100));

    ui.Down(Vector2(150, 150));
    ui.Move(Vector2(155, 150));  // within the threshold: nothing
    ui.Move(Vector2(170, 150));
    ui.Move(Vector2(200, 180));
    ui.Up(Vector2(210, 180));  // the release's own movement is a last drag
    EXPECT_EQ(ui.Take(), (Names{"area.Down", "area.BeginDrag", "area.Drag", "area.Drag", "area.Drag",
                                "area.Up", "area.EndDrag", "area.Click"}));

    const engine::PointerEventData& begin = probe.heard[1];
    EXPECT_TRUE(begin.dragging);
    EXPECT_EQ(begin.position, Vector2(170, 150));
    EXPECT_EQ(begin.pressPosition, Vector2(150, 150));
    EXPECT_EQ(begin.delta, Vector2(15, 0));  // since the previous move, not since the press
    EXPECT_EQ(begin.dragObject, &area.GetSceneObject());
    EXPECT_EQ(begin.hitObject->Name(), "fruit");
    EXPECT_EQ(probe.heard[3].delta, Vector2(30, 30));
    EXPECT_EQ(probe.heard[4].delta, Vector2(10, 0));
    EXPECT_EQ(probe.heard[6].position, Vector2(210, 180));

    // Released off the area after dragging: the drag ends, no click.
    ui.Down(Vector2(150, 150));
    ui.Move(Vector2(900, 900));
    ui.Up(Vector2(900, 900));
    EXPECT_EQ(ui.Take(), (Names{"area.Down", "area.BeginDrag", "area.Drag", "area.Up", "area.EndDrag"}));
}

TEST(UiPointerDrag, DragOfAParentTakesThePressFromTheControlUnderTheFinger)
{
    uitest::UiWorld ui;
    engine::Image& list = uitest::MakeElement(ui.Root(), "list", Rect(0, 0, 600, 600));
    ui.AddProbe<uitest::DragProbe>(list.GetSceneObject(), "list");
    engine::Image& item = uitest::MakeElement(list.GetSceneObject(), "item", Rect(100, 100, 200, 100));
    ui.AddProbe(item.GetSceneObject(), "item");

    // A tap on the item is still a click.
    ui.Tap(Vector2(150, 150));
    EXPECT_EQ(ui.Take(), (Names{"item.Down", "item.Up", "item.Click"}));

    // A drag hands the pointer to the list at once; the item is not clicked even when released over it.
    ui.Down(Vector2(150, 150));
    ui.Move(Vector2(150, 170));
    EXPECT_EQ(ui.Take(), (Names{"item.Down", "item.Up", "list.BeginDrag", "list.Drag"}));
    ui.Move(Vector2(150, 150));
    ui.Up(Vector2(150, 150));
    EXPECT_EQ(ui.Take(), (Names{"list.Drag", "list.EndDrag"}));
}

TEST(UiPointerDrag, CancelEndsPressAndDragWithoutClick)
{
    uitest::UiWorld ui;
    engine::Image& area = uitest::MakeElement(ui.Root(), "area", Rect(0, 0, 600, 600));
    ui.AddProbe<uitest::PointerProbe>(area.GetSceneObject(), "area");

    ui.Down(Vector2(100, 100));
    ui.events.PointerCancel(0);
    ui.world.Frame();
    EXPECT_EQ(ui.Take(), (Names{"area.Down", "area.Up"}));

    ui.Down(Vector2(100, 100));
    ui.Move(Vector2(150, 100));
    ui.events.PointerCancel(0);
    ui.world.Frame();
    EXPECT_EQ(ui.Take(), (Names{"area.Down", "area.BeginDrag", "area.Drag", "area.Up", "area.EndDrag"}));
    EXPECT_EQ(ui.events.PointersDown(), 0);
}

}  // namespace
