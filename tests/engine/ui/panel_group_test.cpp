// Nested panel groups: alpha multiplies, blocks-input and interactable switch off from any level, a group
// ignoring its parents starts afresh, and a disabled group counts for nothing.
#include <gtest/gtest.h>

#include "engine/ui/panel_group.h"
#include "ui_test_helpers.h"

namespace
{

// Checks that nested panel groups combine into one state for the graphic beneath them. A table
// gives settings for three groups, one inside the other, and each row is applied to the same
// objects. The result is then read in two ways, upwards from the inner object and downwards
// through the canvas walk, and both must agree with the table.
struct GroupSetting
{
    // Table rows fill these fields by position and leave the rest at their defaults, so {1.0f,
    // false} changes only blocks. Reordering the fields would silently change the meaning of the
    // rows.
    float alpha = 1.0f;
    bool blocks = true;
    bool interactable = true;
    bool ignoreParents = false;
    bool enabled = true;
};

TEST(UiPanelGroups, NestedGroupsCombine)
{
    struct Case
    {
        const char* name;
        GroupSetting outer;
        GroupSetting middle;
        GroupSetting inner;
        float alpha;
        bool blocks;
        bool interactable;
    };
    // Alphas multiply, 0.5 * 0.5 * 0.8 = 0.2, while one false flag at any level is enough to turn
    // that flag off. When the middle group ignores its parents, the outer 0.1 and its blocks-input
    // setting drop out, leaving 0.5 * 0.5 = 0.25.
    const Case cases[] = {
        {"defaults", {}, {}, {}, 1.0f, true, true},
        {"alphas multiply", {0.5f}, {0.5f}, {0.8f}, 0.2f, true, true},
        {"middle not interactable", {}, {1.0f, true, false}, {}, 1.0f, true, false},
        {"outer lets pointers through", {1.0f, false}, {}, {}, 1.0f, false, true},
        {"inner ignores its parents",
         {0.5f, false, false},
         {0.5f},
         {0.8f, true, true, true},
         0.8f,
         true,
         true},
        {"middle ignores its parents, inner still combines",
         {0.1f, false},
         {0.5f, true, true, true},
         {0.5f, true, false},
         0.25f,
         true,
         false},
        {"disabled middle counts for nothing",
         {0.5f},
         {0.0f, false, false, false, false},
         {},
         0.5f,
         true,
         true},
    };

    uitest::UiWorld ui;
    engine::SceneObject& outer = ui.MakeElementObject("Outer");
    engine::PanelGroup& outerGroup = outer.AddComponent<engine::PanelGroup>();
    engine::Image& middleImage = uitest::MakeElement(outer, "Middle", engine::Rect(0, 0, 500, 500));
    engine::PanelGroup& middleGroup = middleImage.GetSceneObject().AddComponent<engine::PanelGroup>();
    engine::Image& innerImage =
        uitest::MakeElement(middleImage.GetSceneObject(), "Inner", engine::Rect(0, 0, 100, 100));
    engine::PanelGroup& innerGroup = innerImage.GetSceneObject().AddComponent<engine::PanelGroup>();
    // A colour alpha other than 1 separates the two readings below: the inherited alpha leaves it
    // out and the effective alpha multiplies it in.
    innerImage.SetColor(engine::Color(1.0f, 1.0f, 1.0f, 0.5f));

    auto apply = [](engine::PanelGroup& _group, const GroupSetting& _setting)
    {
        // All five settings are written each time because the groups are reused from row to row.
        _group.SetAlpha(_setting.alpha);
        _group.SetBlocksInput(_setting.blocks);
        _group.SetInteractable(_setting.interactable);
        _group.SetIgnoreParentGroups(_setting.ignoreParents);
        _group.SetEnabled(_setting.enabled);
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        apply(outerGroup, c.outer);
        apply(middleGroup, c.middle);
        apply(innerGroup, c.inner);

        const engine::PanelGroup::State state = engine::PanelGroup::Combined(innerImage.GetSceneObject());
        EXPECT_NEAR(state.alpha, c.alpha, 1e-6f);
        EXPECT_EQ(state.blocksInput, c.blocks);
        EXPECT_EQ(state.interactable, c.interactable);
        EXPECT_NEAR(innerImage.InheritedAlpha(), c.alpha, 1e-6f);
        EXPECT_NEAR(innerImage.EffectiveAlpha(), 0.5f * c.alpha, 1e-6f);

        // The canvas walk that hit tests and drawing use must agree with the upward combination.
        bool visited = false;
        ui.canvas.ForEachGraphic(
            [&](engine::Graphic& _graphic, const engine::RectTransform::Placement&,
                const engine::PanelGroup::State& _walked)
            {
                // The walk also passes other graphics, such as Middle, whose combined state can
                // differ from the inner one.
                if (&_graphic == &innerImage)
                {
                    visited = true;
                    EXPECT_NEAR(_walked.alpha, c.alpha, 1e-6f);
                    EXPECT_EQ(_walked.blocksInput, c.blocks);
                    EXPECT_EQ(_walked.interactable, c.interactable);
                }
            });
        // Without this check, a walk that skipped the inner image would pass unnoticed. Rows with
        // blocks-input off expect the visit too, so the walk reports the state and leaves the
        // filtering to its caller.
        EXPECT_TRUE(visited);
    }
}

}  // namespace
