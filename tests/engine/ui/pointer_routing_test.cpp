// Pointer routing: what the hit test sees (drawing order, panel groups, raycast targets), which object an
// event goes to, capture of a press, buttons that must not click, and several pointers at once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log_sinks.h"
#include "engine/ui/button.h"
#include "engine/ui/panel_group.h"
#include "ui_test_helpers.h"

namespace
{

using engine::Rect;
using engine::Vector2;
using Names = std::vector<std::string>;

// Checks which object a pointer reaches and which events it then hears. The hit test comes first:
// canvases by sort order, then hierarchy, then the settings that take a graphic out. The routing
// tests send presses, moves and releases through a small UI whose probes record what they hear,
// and compare the names in order. They cover bubbling to handlers, buttons that refuse clicks,
// presses that stay with their object, and the bookkeeping for several pointers.
TEST(UiPointerHitTest, TopMostFollowsCanvasSortOrderThenHierarchy)
{
    uitest::UiWorld ui;  // its canvas, "Canvas", has sort order 0
    // Created before the low canvases but sorted above them.
    engine::Canvas& high = uitest::MakeCanvas(ui.world, "High", 5);
    engine::Canvas& equal = uitest::MakeCanvas(ui.world, "Equal", 0);  // same order as Canvas, created later
    const Rect all(0, 0, 1080, 1920);
    uitest::MakeElement(high.GetSceneObject(), "high", all);
    uitest::MakeElement(equal.GetSceneObject(), "equal", all);
    engine::Image& a = uitest::MakeElement(ui.Root(), "a", all);
    uitest::MakeElement(a.GetSceneObject(), "a1", all);
    uitest::MakeElement(ui.Root(), "b", all);

    const Vector2 point(500, 500);
    // Topmost first. The higher sort order wins, and at equal order the canvas created later lies
    // above. Within a canvas, later siblings lie above earlier ones and children above their
    // parent, hence b, a1, a.
    EXPECT_EQ(ui.HitNames(point), (Names{"high", "equal", "b", "a1", "a"}));

    high.SetSortOrder(-1);
    // Index 0 makes b the first sibling, so it is now drawn before a and falls below both a and
    // a1.
    ui.Root().Find("b")->SetSiblingIndex(0);
    EXPECT_EQ(ui.HitNames(point), (Names{"equal", "a1", "a", "b", "high"}));
    EXPECT_EQ(ui.events.RaycastTop(point)->GetSceneObject().Name(), "equal");
    EXPECT_TRUE(ui.events.IsPointerOverUI(point));
    EXPECT_FALSE(ui.events.IsPointerOverUI(Vector2(-1, 500)));
}

TEST(UiPointerHitTest, WhatTheHitTestSkips)
{
    struct Case
    {
        const char* name;
        // A plain function pointer is enough because the lambdas in the table capture nothing.
        void (*change)(engine::Image& _top, engine::PanelGroup& _group);
        const char* expected;
    };
    const Case cases[] = {
        {"nothing changed", [](engine::Image&, engine::PanelGroup&) {}, "top"},
        {"fully transparent still catches",
         [](engine::Image& _top, engine::PanelGroup&) { _top.SetColor(engine::Color::Clear()); }, "top"},
        {"group at alpha 0 still catches",
         [](engine::Image&, engine::PanelGroup& _group) { _group.SetAlpha(0.0f); }, "top"},
        {"hidden screen: alpha 0 and blocks-input off",
         [](engine::Image&, engine::PanelGroup& _group)
         {
             // Alpha does not affect hits, as the row before shows; it is the blocks-input switch
             // below that lets the pointer through.
             _group.SetAlpha(0.0f);
             _group.SetBlocksInput(false);
         },
         "bottom"},
        {"disabled group blocks as if absent",
         [](engine::Image&, engine::PanelGroup& _group)
         {
             _group.SetBlocksInput(false);
             // Once disabled, the group no longer counts, so the blocks-input setting just turned
             // off has no effect and the image catches the pointer again.
             _group.SetEnabled(false);
         },
         "top"},
        {"raycast target off", [](engine::Image& _top, engine::PanelGroup&) { _top.SetRaycastTarget(false); },
         "bottom"},
        {"graphic disabled", [](engine::Image& _top, engine::PanelGroup&) { _top.SetEnabled(false); },
         "bottom"},
        {"object inactive",
         [](engine::Image& _top, engine::PanelGroup&) { _top.GetSceneObject().SetActive(false); }, "bottom"},
        {"zero size",
         [](engine::Image& _top, engine::PanelGroup&)
         { _top.GetRectTransform()->SetSizeDelta(Vector2(0, 0)); },
         "bottom"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A fresh world for each row keeps one row's change from reaching the next.
        uitest::UiWorld ui;
        uitest::MakeElement(ui.Root(), "bottom", Rect(0, 0, 1080, 1920));
        engine::SceneObject& screen = ui.MakeElementObject("screen");
        engine::PanelGroup& group = screen.AddComponent<engine::PanelGroup>();
        // Covers 100 to 300 on both axes, so the probe point (150, 150) lies inside it, with the
        // full-screen bottom image behind.
        engine::Image& top = uitest::MakeElement(screen, "top", Rect(100, 100, 200, 200));
        c.change(top, group);
        engine::Graphic* hit = ui.events.RaycastTop(Vector2(150, 150));
        // Stops the test here on a miss, since the next line dereferences the result.
        ASSERT_NE(hit, nullptr);
        EXPECT_EQ(hit->GetSceneObject().Name(), c.expected);
    }

    uitest::UiWorld ui;
    uitest::MakeElement(ui.Root(), "only", Rect(0, 0, 100, 100));
    // Disabling the canvas takes all of its graphics out of the hit test, so a point inside the
    // only image finds nothing.
    ui.canvas.SetEnabled(false);
    EXPECT_EQ(ui.events.RaycastTop(Vector2(50, 50)), nullptr);
}

TEST(UiPointerRouting, StackedPanelsWithBlocksInputOnAndOff)
{
    struct Case
    {
        const char* name;
        bool panelBlocks;
        Vector2 point;
        Names heard;
    };
    // The panel covers 100 to 600 and its child, placed relative to it, 150 to 250. So 175 is on
    // the child, 450 on the panel alone and 800 outside both.
    const Case cases[] = {
        {"on the child", true, {175, 175}, {"child.Down", "child.Up", "child.Click"}},
        {"on the panel beside the child", true, {450, 450}, {"panel.Down", "panel.Up", "panel.Click"}},
        {"panel lets pointers through", false, {175, 175}, {"back.Down", "back.Up", "back.Click"}},
        {"outside the panel", true, {800, 800}, {"back.Down", "back.Up", "back.Click"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        uitest::UiWorld ui;
        engine::Image& back = uitest::MakeElement(ui.Root(), "back", Rect(0, 0, 1080, 1920));
        ui.AddProbe(back.GetSceneObject(), "back");
        engine::Image& panel = uitest::MakeElement(ui.Root(), "panel", Rect(100, 100, 500, 500));
        ui.AddProbe(panel.GetSceneObject(), "panel");
        // The group sits on the panel itself, so switching blocks-input off takes out the panel's
        // own image as well as the child's, and the tap lands on the back image.
        panel.GetSceneObject().AddComponent<engine::PanelGroup>().SetBlocksInput(c.panelBlocks);
        engine::Image& child = uitest::MakeElement(panel.GetSceneObject(), "child", Rect(50, 50, 100, 100));
        ui.AddProbe(child.GetSceneObject(), "child");

        ui.Tap(c.point);
        EXPECT_EQ(ui.Take(), c.heard);
    }
}

TEST(UiPointerRouting, NearestHandlerOfEachKindAndEveryBehaviourOnIt)
{
    uitest::UiWorld ui;
    engine::Image& row = uitest::MakeElement(ui.Root(), "row", Rect(0, 0, 1000, 100));
    // Probes on one object hear events in the order they were added, which the expected lists
    // below rely on.
    uitest::PressProbe& first = ui.AddProbe(row.GetSceneObject(), "first");
    ui.AddProbe(row.GetSceneObject(), "second");
    ui.AddProbe(row.GetSceneObject(), "disabled").SetEnabled(false);
    // A label with no handler, and an icon that only handles clicks.
    uitest::MakeElement(row.GetSceneObject(), "label", Rect(0, 0, 100, 100));
    engine::Image& icon = uitest::MakeElement(row.GetSceneObject(), "icon", Rect(200, 0, 100, 100));
    ui.AddProbe<uitest::ClickProbe>(icon.GetSceneObject(), "icon");

    ui.Tap(Vector2(50, 50));
    // Each event goes to all enabled behaviours on the handling object before the next event
    // starts. The disabled probe hears nothing.
    EXPECT_EQ(ui.Take(),
              (Names{"first.Down", "second.Down", "first.Up", "second.Up", "first.Click", "second.Click"}));
    // The event keeps both ends of the search: the label that was hit and the row above it that
    // handles the press.
    EXPECT_EQ(first.heard.front().hitObject->Name(), "label");
    EXPECT_EQ(first.heard.front().pressObject, &row.GetSceneObject());

    // Down and up still go to the row; the click stops at the icon.
    ui.Tap(Vector2(250, 50));
    // Each kind of event looks for its own nearest handler. The icon handles only clicks, so down
    // and up pass it by and reach the row.
    EXPECT_EQ(ui.Take(), (Names{"first.Down", "second.Down", "first.Up", "second.Up", "icon.Click"}));

    // Use() keeps an event from the rest of the object's behaviours.
    first.useEvents = true;
    ui.Tap(Vector2(50, 50));
    // The second probe now misses all three events, while the first still gets each one: using an
    // event stops only that event, not the ones that follow.
    EXPECT_EQ(ui.Take(), (Names{"first.Down", "first.Up", "first.Click"}));
}

TEST(UiPointerRouting, GreyedAndDisabledButtonsDoNotClickButStillCoverWhatIsUnder)
{
    struct Case
    {
        const char* name;
        bool interactable;
        bool enabled;
        bool groupInteractable;
        int clicks;
        engine::Color tint;
    };
    const Case cases[] = {
        {"usable", true, true, true, 1, engine::Selectable::DEFAULT_NORMAL_COLOR},
        {"greyed", false, true, true, 0, engine::Selectable::DEFAULT_DISABLED_COLOR},
        {"disabled keeps its look", true, false, true, 0, engine::Selectable::DEFAULT_NORMAL_COLOR},
        {"inside a group that is not interactable", true, true, false, 0,
         engine::Selectable::DEFAULT_DISABLED_COLOR},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        uitest::UiWorld ui;
        engine::Image& underImage = uitest::MakeElement(ui.Root(), "under", Rect(0, 0, 400, 400));
        engine::Button& under = underImage.GetSceneObject().AddComponent<engine::Button>();
        // Made after the under image and a sibling of it, so everything in the panel lies on top.
        engine::SceneObject& panel = ui.MakeElementObject("panel");
        engine::PanelGroup& group = panel.AddComponent<engine::PanelGroup>();
        engine::Image& overImage = uitest::MakeElement(panel, "over", Rect(100, 100, 200, 200));
        engine::Button& over = overImage.GetSceneObject().AddComponent<engine::Button>();
        int overClicks = 0;
        int underClicks = 0;
        over.OnClick().AddListener([&] { ++overClicks; });
        under.OnClick().AddListener([&] { ++underClicks; });

        over.SetInteractable(c.interactable);
        over.SetEnabled(c.enabled);
        group.SetInteractable(c.groupInteractable);
        ui.Tap(Vector2(150, 150));
        ui.world.Frame();  // lets the look follow the group

        EXPECT_EQ(overClicks, c.clicks);
        // A button that refuses the click still takes the hit, so the tap must not fall through to
        // the button below.
        EXPECT_EQ(underClicks, 0);
        EXPECT_EQ(overImage.Tint(), c.tint);
        // Interactable combines the button's own flag with its groups and leaves the enabled state
        // out: the disabled row still expects true although it gets no click.
        EXPECT_EQ(over.IsInteractable(), c.interactable && c.groupInteractable);
    }
}

TEST(UiPointerRouting, PressIsCapturedUntilRelease)
{
    struct Case
    {
        const char* name;
        Vector2 release;
        Names heard;
    };
    // The click depends only on where the pointer is at release. Leaving the area in between does
    // not cost it, and the back image hears nothing in either row.
    const Case cases[] = {
        {"released off the area", {800, 800}, {"area.Down", "area.Up"}},
        {"wandered off and came back", {150, 150}, {"area.Down", "area.Up", "area.Click"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        uitest::UiWorld ui;
        engine::Image& back = uitest::MakeElement(ui.Root(), "back", Rect(0, 0, 1080, 1920));
        ui.AddProbe(back.GetSceneObject(), "back");
        engine::Image& area = uitest::MakeElement(ui.Root(), "area", Rect(100, 100, 200, 200));
        uitest::PressProbe& probe = ui.AddProbe(area.GetSceneObject(), "area");

        ui.Down(Vector2(150, 150));
        // Far beyond a drag threshold, but no drag events are expected from these probes, so the
        // press stays where it was.
        ui.Move(Vector2(800, 800));
        ui.Up(c.release);
        EXPECT_EQ(ui.Take(), c.heard);
        // The checks below index the second event, so the test must stop here if it never came.
        ASSERT_GE(probe.heard.size(), 2u);
        // The second event is the up. Its hit object follows the pointer to whatever is under it
        // at release, while the press position stays where the finger went down.
        EXPECT_EQ(probe.heard[1].hitObject->Name(), c.release == Vector2(150, 150) ? "area" : "back");
        EXPECT_EQ(probe.heard[1].pressPosition, Vector2(150, 150));
        EXPECT_FALSE(ui.events.IsPointerDown(0));
    }
}

TEST(UiPointerRouting, TwoPointersAtOnce)
{
    uitest::UiWorld ui;
    engine::Image& left = uitest::MakeElement(ui.Root(), "left", Rect(0, 0, 500, 500));
    ui.AddProbe(left.GetSceneObject(), "left");
    engine::Image& right = uitest::MakeElement(ui.Root(), "right", Rect(580, 0, 500, 500));
    ui.AddProbe(right.GetSceneObject(), "right");

    ui.Down(Vector2(100, 100), 1);
    ui.Down(Vector2(700, 100), 2);
    EXPECT_EQ(ui.events.PointersDown(), 2);
    // Finger 1 slides onto the right area and lifts there: its press stays with the left one.
    ui.Move(Vector2(650, 100), 1);
    ui.Up(Vector2(650, 100), 1);
    ui.Up(Vector2(700, 100), 2);
    // The number after # is the pointer id. Pointer 1 lifts over the right area, so the left one
    // gets its up without a click, and the right one hears nothing of it.
    EXPECT_EQ(ui.Take(), (Names{"left.Down#1", "right.Down#2", "left.Up#1", "right.Up#2", "right.Click#2"}));

    // Ids are reused after release.
    ui.Tap(Vector2(100, 100), 1);
    EXPECT_EQ(ui.Take(), (Names{"left.Down#1", "left.Up#1", "left.Click#1"}));
    EXPECT_EQ(ui.events.PointersDown(), 0);
}

TEST(UiPointerRouting, PointerRecordsAreBounded)
{
    uitest::UiWorld ui;
    // Fills all the records with distinct ids. There are no graphics in this world, so a press
    // counts as down even when it hits nothing.
    for (int id = 0; id < engine::EventSystem::MAX_POINTERS; ++id)
    {
        ui.events.PointerDown(id, Vector2(10, 10));
    }
    // Opened after the records are full, so the message must come from the extra pointer.
    engine::ScopedLogCapture capture;
    ui.Down(Vector2(10, 10), 99);
    EXPECT_TRUE(capture->Contains("EventSystem: more than 10 pointers down; pointer 99 is ignored"));
    // The refused pointer neither replaces an earlier one nor raises the count.
    EXPECT_EQ(ui.events.PointersDown(), engine::EventSystem::MAX_POINTERS);
    EXPECT_FALSE(ui.events.IsPointerDown(99));
}

TEST(UiPointerRouting, RepeatedDownEndsTheLostPressWithoutAClick)
{
    uitest::UiWorld ui;
    engine::Image& area = uitest::MakeElement(ui.Root(), "area", Rect(0, 0, 200, 200));
    ui.AddProbe(area.GetSceneObject(), "area");
    ui.Down(Vector2(50, 50));
    // The same pointer goes down again with no release between. The first press is closed with an
    // up but no click, although the pointer is still over the area, and then a new press starts.
    ui.Down(Vector2(60, 60));
    ui.Up(Vector2(60, 60));
    // Only the second press, which had a real release, ends in a click.
    EXPECT_EQ(ui.Take(), (Names{"area.Down", "area.Up", "area.Down", "area.Up", "area.Click"}));
}

}  // namespace
