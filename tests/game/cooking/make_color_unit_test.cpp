// The colour unit's small pieces: which table entry a mix reads (red, yellow, blue), and a portion at
// its limit that still plays its pour.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/anim/animation_clip.h"
#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/core/world.h"
#include "engine/math/color_utility.h"
#include "game/cooking/make_color_unit.h"

namespace
{

TEST(MakeColorUnit, AMixReadsTheTableEntryOfItsRedYellowAndBlueCounts)
{
    struct Case
    {
        // The rows list red, blue, yellow, unlike the red, yellow, blue order of the table, so {0,
        // 0, 2} means two portions of yellow.
        int red;
        int blue;
        int yellow;
        const char* text;
    };
    const Case cases[] = {
        {0, 0, 0, "#fff8dd"}, {0, 1, 0, "#93ceff"}, {0, 0, 2, "#ffdc39"},
        {1, 1, 1, "#b2b7b3"}, {2, 0, 1, "#ff3f3f"}, {0, 2, 1, "#40a6b9"},
    };
    engine::World world;
    game::MakeColorUnit& unit =
        world.ActiveScene().CreateObject("MakeColorUnit").AddComponent<game::MakeColorUnit>();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        game::ColorParam counts;
        counts.Red = c.red;
        counts.Blue = c.blue;
        counts.Yellow = c.yellow;
        engine::Color expected;
        // Stops the test if the text cannot be parsed, since there would then be no valid colour
        // to compare with.
        ASSERT_TRUE(engine::ColorUtility::TryParseHtmlString(c.text, expected));
        engine::Color read;
        EXPECT_TRUE(unit.TryGetColor(counts, read));
        EXPECT_EQ(read, expected);
    }
}

// Counts the pours the animator plays.
class PourCounter : public engine::Behaviour
{
public:
    int pours = 0;
    void Awake() override
    {
        // Registers the name that the clip's event calls, so each start of the pour clip adds one.
        RegisterOperation("Poured", [this] { ++pours; });
    }
};

TEST(MakeColorUnit, APortionStopsAtTwoButEveryPressPlaysItsPour)
{
    auto clip = std::make_shared<engine::AnimationClip>("Pour", 0.1f, false);
    // The event sits at the very start of the clip, so a pour is counted as soon as the state is
    // entered, not when it finishes.
    clip->AddEvent(0.0f, "Poured");
    auto controller = std::make_shared<engine::AnimatorController>("Pour");
    controller->AddTrigger("SelectRed").AddTrigger("SelectBlue").AddTrigger("SelectYellow");
    controller->AddState("Idle").AddState("Pour", clip);
    for (const char* trigger : {"SelectRed", "SelectBlue", "SelectYellow"})
    {
        // Needed because nothing leads out of Pour: from the second press on, the animator is
        // already in that state, and without a transition to itself the trigger would not start
        // the clip again.
        controller->AddAnyStateTransition("Pour").IfTrigger(trigger).CanTransitionToSelf();
    }

    engine::World world;
    engine::SceneObject& object = world.ActiveScene().CreateObject("MakeColorUnit");
    object.AddComponent<engine::Animator>().SetController(controller);
    PourCounter& counter = object.AddComponent<PourCounter>();
    game::MakeColorUnit& unit = object.AddComponent<game::MakeColorUnit>();
    world.RunFrames(1);

    struct Press
    {
        // Member pointers pair each select operation with the count it raises, so one loop covers
        // all three colours.
        void (game::MakeColorUnit::*select)();
        int game::ColorParam::*count;
    };
    const Press presses[] = {{&game::MakeColorUnit::SelectRed, &game::ColorParam::Red},
                             {&game::MakeColorUnit::SelectBlue, &game::ColorParam::Blue},
                             {&game::MakeColorUnit::SelectYellow, &game::ColorParam::Yellow}};
    int pours = 0;
    for (const Press& press : presses)
    {
        // The third press finds the portion at its limit: the count stays at 2, yet the pour total
        // must still rise by one.
        for (int expected : {1, 2, 2})
        {
            (unit.*press.select)();
            // Gives the animator frames in which to take the trigger and fire the clip's event
            // before the count is read.
            world.RunFrames(2);
            EXPECT_EQ((*unit.MakingColor()).*press.count, expected);
            // The total runs on across the colours, reaching 9 after three presses of each.
            EXPECT_EQ(counter.pours, ++pours);
        }
    }
    // Every colour now stands at its limit of 2, so none of them may be offered any more.
    EXPECT_FALSE(unit.IsEnableRed() || unit.IsEnbaleBlue() || unit.IsEnableYellow());
}

}  // namespace
