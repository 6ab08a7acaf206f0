// The colour station on the real main scene, headless, played only through the input driver: portions
// poured by the colour buttons, the screen's switches while a portion is stirred in, the judged colour
// handed to the dough station, the second colour's bowl trip, and the undo and back offers paid for by
// rewarded videos of the local ad network. The order is chosen by storing the recipe table, as a
// saved game would.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/color_screen.h"
#include "content/color_station.h"
#include "content/logo_scene.h"
#include "content/main_scene.h"
#include "content/shop_screens.h"
#include "engine/anim/animator.h"
#include "engine/core/log_sinks.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/math/color_utility.h"
#include "engine/platform/memory_preference_store.h"
#include "engine/platform/resource_loader.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/cooking/make_color_ui.h"
#include "game/cooking/make_color_unit.h"
#include "game/cooking/order_ui.h"
#include "game/flow/stage_manager.h"
#include "game/foundation/stage_object_define.h"
#include "game/foundation/string_define.h"
#include "game/input/world_input_driver.h"
#include "game/progress/authored_data.h"
#include "game/progress/save_data_manager.h"
#include "game/progress/table_data.h"
#include "game/screens/reward_ui.h"
#include "sdk/ads/local_ad_network.h"
#include "shop_world.h"

namespace
{

using content::ColorScreen;
using game::DOUGH_COLOR_INDEX;
using game::STAGE_STATE;
using game::UNIT_STATE;

// Recipes of the shipped list.
constexpr int VANILLA = 0;           // one colour: nothing added
constexpr int ORANGE_MARMALADE = 4;  // one colour: red 1, yellow 2
constexpr int LEMON_SKY_TWINS = 16;  // lower yellow 2, upper blue 1
// Reward events carry Step:CHANGE_COLOR as well but begin with TrackEventGetReward, so this prefix
// is what keeps them out of the count in ChangeColorEvents.
constexpr const char* CHANGE_COLOR_EVENT_PREFIX = "AnalyticsPluginManager.TrackEventCookingStep( MenuID:";

// Portions per colour in the order red, blue, yellow, so {1, 0, 2} is one red and two yellow. An
// empty {} means nothing was poured.
struct Counts
{
    int red = 0;
    int blue = 0;
    int yellow = 0;
};

// The arguments come as red, blue, yellow, but the table is indexed red, yellow, blue.
// TableColor(1, 0, 2) therefore reads entry [1][2][0]; swapping the last two indices would compare
// against another mix.
engine::Color TableColor(int _red, int _blue, int _yellow)
{
    engine::Color color;
    // EXPECT rather than ASSERT, because gtest's fatal assertions can't be used in a function that
    // returns a value. An unreadable entry fails the test and the comparison goes on with whatever
    // the colour holds.
    EXPECT_TRUE(engine::ColorUtility::TryParseHtmlString(
        game::StageObjectDefine::DOUGH_COLOR_TABLE[static_cast<std::size_t>(_red)][static_cast<std::size_t>(
            _yellow)][static_cast<std::size_t>(_blue)],
        color));
    return color;
}

engine::Color TableColor(const Counts& _counts)
{
    return TableColor(_counts.red, _counts.blue, _counts.yellow);
}

bool SameCounts(const game::ColorParam& _param, const Counts& _counts)
{
    return _param.Red == _counts.red && _param.Blue == _counts.blue && _param.Yellow == _counts.yellow;
}

// Runs one shop whose first order is fixed by the caller. The helpers that play a step are void so
// that they can use ASSERT; a fatal failure there ends the helper itself, not the test that called
// it.
struct ColorShop : scenario_test::ShopWorld
{
    explicit ColorShop(int _recipe)
    {
        // The first order is _recipe.
        game::TableData tables;
        // The recipe under test goes first. The tests pass 0, 4 or 16, none of which is among the
        // other entries, so no recipe is in the table twice.
        tables.RecipeIndexTable = {_recipe, 1, 2, 3, 5};
        tables.HumanIndexTable = {0, 1, 2, 3, 4, 5};
        // The table has to be stored before Open, since the shop is meant to find it the way it
        // would find a saved game.
        game::SaveDataManager::Instance().SetTableData(tables.ToJson());
        sdk::LocalAdSettings& ads = sdk::LocalAdNetwork::For(world).Settings();
        // Short load and play times keep the rewarded videos within the limits that WatchOffer
        // gives its waits.
        ads.loadLatency = 0.2;
        ads.videoLength = 1.0;
        Open();
    }

    // Both accessors dereference the current instance, so they may be used only once the main
    // scene has created it. InputReady, which is polled earlier than that, tests the pointers
    // itself.
    game::MakeColorUnit& Unit() const { return *game::MakeColorUnit::Instance; }
    game::MakeColorUI& Ui() const { return *game::MakeColorUI::Instance; }

    // For objects that must be there: a missing one is reported under its name. Where absence is a
    // valid answer, as in InputReady and OfferShown, the locator is asked directly instead.
    engine::SceneObject& Find(const char* _name)
    {
        engine::SceneObject* object = game::ScreenLocator::FindByName(world, _name);
        EXPECT_NE(object, nullptr) << _name;
        return *object;
    }
    engine::Button& ButtonOf(const char* _name) { return *Find(_name).GetComponent<engine::Button>(); }
    engine::Image& ImageOf(const char* _name) { return *Find(_name).GetComponent<engine::Image>(); }
    engine::Color MaterialColor(const char* _name)
    {
        return Find(_name).GetComponent<engine::MeshRenderer>()->SharedMaterial()->GetColor();
    }
    // What the player sees in the bowl.
    engine::Color DoughColor() { return MaterialColor(content::ColorStation::DOUGH); }

    // True means that the control was located, not that it reacted: a button that is switched off
    // or greyed is still found. What the click did has to be checked separately, as Pour does.
    bool Click(const char* _name)
    {
        const game::ScreenPoint point = driver.ClickUI(_name);
        EXPECT_TRUE(point.Found()) << point.Message;
        return point.Found();
    }

    // The colour screen takes input: the buttons are back and the done button is there.
    bool InputReady()
    {
        // Each condition covers a different busy phase: the screen is hidden during the bowl's
        // trips, the unit leaves PLAY when a colour is finished or redone, and the colour blend
        // runs while a portion is stirred in. The null checks allow polling before the scene
        // exists.
        const game::MakeColorUnit* unit = game::MakeColorUnit::Instance;
        const engine::SceneObject* done = game::ScreenLocator::FindByName(world, ColorScreen::DONE_BUTTON);
        return game::MakeColorUI::Instance != nullptr && game::MakeColorUI::Instance->IsShow() &&
               unit != nullptr && unit->UnitState == UNIT_STATE::PLAY && !unit->IsColorLerp() &&
               done != nullptr && done->ActiveSelf();
    }

    // From the order screen to the colour station, ready for the first portion.
    void TakeOrder()
    {
        ASSERT_TRUE(RunUntil(
            [&]
            {
                return game::OrderUI::Instance != nullptr && game::OrderUI::Instance->IsShown() &&
                       Stage().State == STAGE_STATE::TAKE_ORDER;
            }))
            << "no order screen";
        ASSERT_TRUE(Click(content::ShopScreens::ORDER_OK_BUTTON));
        ASSERT_TRUE(RunUntil([&] { return InputReady(); })) << "the colour station never took input";
    }

    // One portion: clicked, poured, stirred in; returns when the screen takes input again.
    void Pour(const char* _button)
    {
        ASSERT_TRUE(Click(_button));
        // The click must have shut the input off by now. Without this check a click that did
        // nothing would pass, because the wait below would be satisfied at once.
        ASSERT_FALSE(InputReady());
        ASSERT_TRUE(RunUntil([&] { return InputReady(); }, 600)) << "the stirring never ended";
    }
    // Pours red first, then blue, then yellow, waiting out the stirring after each portion. {1, 0,
    // 2} makes three pours: red, yellow, yellow. Zero counts pour nothing, so Mix({}) leaves the
    // bowl untouched.
    void Mix(const Counts& _counts)
    {
        for (int i = 0; i < _counts.red; ++i)
        {
            Pour(ColorScreen::RED_BUTTON);
        }
        for (int i = 0; i < _counts.blue; ++i)
        {
            Pour(ColorScreen::BLUE_BUTTON);
        }
        for (int i = 0; i < _counts.yellow; ++i)
        {
            Pour(ColorScreen::YELLOW_BUTTON);
        }
    }

    // Counts over all the debug lines captured so far, so a test can call it again later to show
    // that a redo or a return to the lower colour added no event.
    int ChangeColorEvents() const
    {
        int count = 0;
        for (const std::string& line : capture->Lines(engine::LogLevel::DEBUG))
        {
            // rfind with position 0 can match only at the start of the line, which makes it a
            // prefix test.
            if (line.rfind(CHANGE_COLOR_EVENT_PREFIX, 0) == 0 &&
                line.find("Step:CHANGE_COLOR") != std::string::npos)
            {
                ++count;
            }
        }
        return count;
    }
    std::vector<std::string> ColorResultLines() const
    {
        std::vector<std::string> lines;
        for (const std::string& line : capture->Lines(engine::LogLevel::DEBUG))
        {
            if (line.rfind("Cookies Color R:", 0) == 0)
            {
                lines.push_back(line);
            }
        }
        return lines;
    }
    // Comparing this with Picture compares pointers, not pixels. The tests rely on the loader
    // handing out the same sprite object for the same path.
    const std::shared_ptr<const engine::Sprite>& FramePicture()
    {
        return ImageOf(ColorScreen::FRAME).GetSprite();
    }
    std::shared_ptr<const engine::Sprite> Picture(const char* _path)
    {
        return engine::ResourceLoader::For(world).LoadSprite(_path);
    }

    // The rewarded video of the offer button _name: watched to its end, or closed early by its close button.
    void WatchOffer(const char* _name, bool _toTheEnd)
    {
        ASSERT_TRUE(Click(_name));
        sdk::LocalAdNetwork& network = sdk::LocalAdNetwork::For(world);
        // Wait until the ad is really on screen. Before that there is no close button to press,
        // and a wait for the showing to end could be over before it had begun.
        ASSERT_TRUE(RunUntil([&] { return network.IsAdOnScreen(); }, 10));
        if (_toTheEnd)
        {
            // It plays out by itself.
            ASSERT_TRUE(RunUntil([&] { return !network.IsShowing(); }, 200));
        }
        else
        {
            ASSERT_TRUE(Click("LocalAdOverlay/CloseButton"));
            ASSERT_TRUE(RunUntil([&] { return !network.IsShowing(); }, 10));
        }
        // Two more frames let the game act on the video's outcome, so callers can check the unit's
        // state or the offers right after this returns.
        driver.Step(2);
    }
    bool OfferShown(const char* _name)
    {
        engine::SceneObject* button = game::ScreenLocator::FindByName(world, _name);
        // Both parts are needed. After a video closed early the reward screen still counts as
        // shown while its button is gone; during a pour it is the screen itself that is hidden.
        // Testing the button first also keeps Instance from being read before the scene is there.
        return button != nullptr && button->ActiveInHierarchy() && game::RewardUI::Instance->IsShow();
    }
};

}  // namespace

namespace
{

// Plays a whole one-colour order for each case, from the order screen until the dough station
// takes over, and follows the same colour record from the unit into the stage's data.
TEST(ColorStation, AOneColourMixIsJudgedAndHandedToTheDoughStation)
{
    struct Case
    {
        const char* name;
        int recipe;
        Counts made;
        const char* judged;
    };
    // With one colour, each portion too few or too many costs 100 of the 300 points. For red 1,
    // yellow 2, the mix {0, 1, 2} lacks a red and has a blue too many: R:100 and B:100 leave 100
    // points and one star.
    const Case cases[] = {
        {"nothing added: the plain dough", VANILLA, {}, "Cookies Color R:0 B:0 Y:0 Score:300 Star:3"},
        {"exact", ORANGE_MARMALADE, {1, 0, 2}, "Cookies Color R:0 B:0 Y:0 Score:300 Star:3"},
        {"one off", ORANGE_MARMALADE, {1, 0, 1}, "Cookies Color R:0 B:0 Y:100 Score:200 Star:2"},
        {"two off", ORANGE_MARMALADE, {0, 1, 2}, "Cookies Color R:100 B:100 Y:0 Score:100 Star:1"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ColorShop shop(c.recipe);
        shop.TakeOrder();
        // The swatch is checked against the order the stage holds rather than against the recipe
        // constants, so it must agree with what will be judged.
        const game::ColorParam& ordered = *shop.Stage().OrderColor();
        EXPECT_EQ(shop.FramePicture(), shop.Picture(ColorScreen::FRAME_PICTURES[0]));
        EXPECT_EQ(shop.ImageOf(ColorScreen::SWATCH).GetColor(),
                  TableColor(ordered.Red, ordered.Blue, ordered.Yellow));
        // The bowl starts with white dough.
        EXPECT_EQ(shop.DoughColor(), engine::Color::White());

        shop.Mix(c.made);
        EXPECT_TRUE(SameCounts(*shop.Unit().MakingColor(), c.made));
        // With nothing poured the dough keeps its starting white, so the expected value is white
        // itself and not the table's entry for zero portions.
        EXPECT_EQ(shop.DoughColor(), c.made.red + c.made.blue + c.made.yellow == 0 ? engine::Color::White()
                                                                                   : TableColor(c.made));
        ASSERT_TRUE(shop.Click(ColorScreen::DONE_BUTTON));
        EXPECT_EQ(shop.Unit().UnitState, UNIT_STATE::END_EFFECT);
        EXPECT_FALSE(shop.Ui().IsShow());
        // The result is logged by the time the click returns, before the bowl leaves. Comparing
        // the whole list also proves that the colour was judged exactly once.
        EXPECT_EQ(shop.ColorResultLines(), (std::vector<std::string>{c.judged}));

        ASSERT_TRUE(shop.RunUntil([&] { return shop.Stage().State == STAGE_STATE::SQUEEZE_DOUGH; }, 120))
            << "the bowl never left for the dough station";
        EXPECT_EQ(shop.Unit().UnitState, UNIT_STATE::END);
        EXPECT_FALSE(shop.Find(content::ColorStation::BOWL).ActiveSelf());
        const game::MacaronData& making = *shop.Stage().MakingData();
        EXPECT_FALSE(making.IsDifferentColor);
        EXPECT_TRUE(SameCounts(*making.ColorParam, c.made));
        // Pointer equality: the stage shares the unit's record, so a later change through either
        // of them would be seen by both.
        EXPECT_EQ(making.ColorParam, shop.Unit().MakingColor()) << "the record itself, not a copy";
        // The upper slot holds a zero record, never none, even on the first order of the run.
        ASSERT_NE(making.UpperColorParam, nullptr);
        EXPECT_TRUE(SameCounts(*making.UpperColorParam, {}));
        EXPECT_NE(making.UpperColorParam, making.ColorParam);
        EXPECT_EQ(shop.ChangeColorEvents(), 1);
    }
}

// Samples the dough's colour frame by frame through one pour and checks the blend step by step,
// then fills red to its limit to tell the two ways a button can be off apart.
TEST(ColorStation, WhileAPortionIsStirredInTheScreenTakesNoInputAndTheDoughBlendsByAFifthAFrame)
{
    ColorShop shop(ORANGE_MARMALADE);
    shop.TakeOrder();
    ASSERT_TRUE(shop.RunUntil([&] { return shop.OfferShown(content::ShopScreens::REWARD_UNDO_BUTTON); }));
    EXPECT_FALSE(shop.OfferShown(content::ShopScreens::REWARD_BACK_BUTTON)) << "no back offer for one colour";
    const std::array<const char*, 3> buttons = {ColorScreen::RED_BUTTON, ColorScreen::BLUE_BUTTON,
                                                ColorScreen::YELLOW_BUTTON};
    const std::array<const char*, 3> fingers = {ColorScreen::RED_FINGER, ColorScreen::BLUE_FINGER,
                                                ColorScreen::YELLOW_FINGER};
    // Takes the expected state in the order red, blue, yellow, matching the two arrays above. A
    // button and its finger image must be switched together.
    auto expectInput = [&](std::array<bool, 3> _enabled)
    {
        for (std::size_t i = 0; i < buttons.size(); ++i)
        {
            EXPECT_EQ(shop.ButtonOf(buttons[i]).Enabled(), _enabled[i]) << buttons[i];
            EXPECT_EQ(shop.ImageOf(fingers[i]).Enabled(), _enabled[i]) << fingers[i];
        }
    };
    expectInput({true, true, true});

    ASSERT_TRUE(shop.Click(ColorScreen::RED_BUTTON));
    expectInput({false, false, false});
    // Enabled and Interactable are separate switches: the first goes off for all three buttons
    // while a portion is stirred in, the second only for a colour that has reached its limit.
    EXPECT_TRUE(shop.ButtonOf(ColorScreen::RED_BUTTON).Interactable()) << "one more red may still go in";
    EXPECT_FALSE(shop.Find(ColorScreen::DONE_BUTTON).ActiveSelf());
    EXPECT_FALSE(game::RewardUI::Instance->IsShow());

    // Mid-pour, a press on another colour does nothing, and done and the offers are not there to press.
    const engine::Color white = engine::Color::White();
    const engine::Color target = TableColor(1, 0, 0);
    std::vector<engine::Color> seen{shop.DoughColor()};
    // The frames passed here and in the click below are not sampled. The blend has to start after
    // them, otherwise the first coloured sample would be further along than the single fifth
    // expected below.
    shop.driver.Step(10);
    // The blue button is found although it is disabled; it is the blue count, still 0 afterwards,
    // that shows the press was ignored.
    ASSERT_TRUE(shop.driver.ClickUI(ColorScreen::BLUE_BUTTON).Found());
    EXPECT_FALSE(shop.driver.FindUI(ColorScreen::DONE_BUTTON).Found());
    EXPECT_FALSE(shop.driver.FindUI(content::ShopScreens::REWARD_UNDO_BUTTON).Found());
    EXPECT_EQ(shop.Unit().MakingColor()->Blue, 0);
    // The cap on samples ends the loop if the stirring never does; the checks on the last colour
    // and on the input then fail instead of the test hanging.
    while (!shop.InputReady() && seen.size() < 600)
    {
        seen.push_back(shop.DoughColor());
        shop.driver.Step();
    }
    // The loop samples before it steps, so the frame on which input came back has not been
    // recorded yet. This adds it, and it is the one that must hold the final colour.
    seen.push_back(shop.DoughColor());
    EXPECT_TRUE(SameCounts(*shop.Unit().MakingColor(), {1, 0, 0}));

    // White until the colour starts to blend; from then on each frame closes a fifth of what is left,
    // and the stirring ends exactly on the table's colour.
    const auto first =
        std::find_if(seen.begin(), seen.end(), [&](const engine::Color& _c) { return _c != white; });
    ASSERT_NE(first, seen.end());
    // With a factor of 0.2, 80 percent of the distance is left after one frame, 64 percent after
    // two and about 1 percent after twenty. The blend alone only creeps towards the target, hence
    // the separate check for the exact end colour.
    EXPECT_EQ(*first, engine::Color::Lerp(white, target, 0.2f));
    int blended = 0;
    for (auto it = first + 1; it != seen.end(); ++it)
    {
        // The expected step starts from the sample before it, not from white, so a skipped or
        // doubled frame shows up where it happens. A sample that is no such step may only be the
        // target itself.
        if (*it == engine::Color::Lerp(*(it - 1), target, 0.2f))
        {
            ++blended;
        }
        else
        {
            EXPECT_EQ(*it, target) << "frame " << (it - seen.begin())
                                   << " is neither a blend step nor the end";
        }
    }
    // Guards against a colour that jumps to the target after a step or two, which the checks in
    // the loop would accept.
    EXPECT_GE(blended, 20);
    EXPECT_EQ(seen.back(), target);
    expectInput({true, true, true});

    // The second red reaches the limit: red greyed and off after the stirring, the others back.
    shop.Pour(ColorScreen::RED_BUTTON);
    EXPECT_FALSE(shop.ButtonOf(ColorScreen::RED_BUTTON).Interactable());
    EXPECT_TRUE(shop.ButtonOf(ColorScreen::BLUE_BUTTON).Interactable());
    expectInput({false, true, true});
    EXPECT_TRUE(shop.Find(ColorScreen::DONE_BUTTON).ActiveSelf());
    EXPECT_TRUE(shop.OfferShown(content::ShopScreens::REWARD_UNDO_BUTTON));
    EXPECT_EQ(shop.DoughColor(), TableColor(2, 0, 0));
    // Clicked through the driver and not through Pour, which would fail here because it demands
    // that the input goes off.
    EXPECT_EQ(shop.driver.ClickUI(ColorScreen::RED_BUTTON).Result, game::LOCATE_RESULT::FOUND);
    shop.driver.Step(5);
    EXPECT_TRUE(shop.InputReady()) << "a red at its limit pours nothing";
    EXPECT_TRUE(SameCounts(*shop.Unit().MakingColor(), {2, 0, 0}));
}

// Finishing the lower colour must not end the station: the bowl goes off, turns white out of sight
// and returns for the upper colour. The test times the trip and then checks that both records
// reach the stage.
TEST(ColorStation, ATwoColourOrderCarriesTheBowlOffAndBackForTheUpperColour)
{
    ColorShop shop(LEMON_SKY_TWINS);
    shop.TakeOrder();
    ASSERT_TRUE(shop.Stage().IsOrderDifferentColor());
    EXPECT_EQ(shop.FramePicture(), shop.Picture(ColorScreen::FRAME_PICTURES[1]));
    EXPECT_EQ(shop.ImageOf(ColorScreen::SWATCH).GetColor(), TableColor(0, 0, 2));
    // A reference, so it follows the bowl as it moves, whereas atRest below is a copy of the
    // starting position to compare with.
    const engine::Transform& bowl = shop.Find(content::ColorStation::BOWL).GetTransform();
    const engine::Vector3 atRest = bowl.LocalPosition();
    EXPECT_EQ(atRest, engine::Vector3(0.0f, -4.98f, 0.0f));

    shop.Mix({0, 0, 2});
    // Holding the lower record here lets the test show later that the unit started a new one and
    // kept this one unchanged.
    const std::shared_ptr<game::ColorParam> lower = shop.Unit().MakingColor();
    ASSERT_TRUE(shop.Click(ColorScreen::DONE_BUTTON));
    EXPECT_EQ(shop.Unit().UnitState, UNIT_STATE::EVENT_EFFECT);
    // The index moves on at the click, before the bowl has left, so during the trip it already
    // names the colour to come.
    EXPECT_EQ(shop.Unit().ColorIndex(), DOUGH_COLOR_INDEX::UPPER);
    EXPECT_FALSE(shop.Ui().IsShow());
    EXPECT_FALSE(game::RewardUI::Instance->IsShow());

    // Half a second, the trip off, half a second away (the dough turns white there, not before), back.
    const double began = shop.world.Time().time;
    ASSERT_TRUE(shop.RunUntil([&] { return bowl.LocalPosition() == shop.Unit().EndTarget(); }, 200));
    const double away = shop.world.Time().time;
    EXPECT_GT(away - began, 0.5);
    EXPECT_EQ(shop.DoughColor(), TableColor(0, 0, 2)) << "still the lower colour on the way out";
    ASSERT_TRUE(shop.RunUntil([&] { return shop.DoughColor() == engine::Color::White(); }, 200));
    EXPECT_GT(shop.world.Time().time - away, 0.5);
    EXPECT_NE(bowl.LocalPosition(), atRest);
    ASSERT_TRUE(shop.RunUntil([&] { return shop.InputReady(); }, 200));
    EXPECT_EQ(bowl.LocalPosition(), atRest);
    // The two half-second waits take 1.0 of these 2.0 seconds, which leaves less than a second for
    // the way out and the way back together.
    EXPECT_LT(shop.world.Time().time - began, 2.0);

    // The upper colour: a fresh record, the upper frame and swatch; the lower one kept as made.
    EXPECT_EQ(shop.Unit().UnitState, UNIT_STATE::PLAY);
    EXPECT_NE(shop.Unit().MakingColor(), lower);
    EXPECT_TRUE(SameCounts(*shop.Unit().MakingColor(), {}));
    EXPECT_EQ(shop.Unit().ResultColorList()[0], lower);
    EXPECT_TRUE(SameCounts(*lower, {0, 0, 2}));
    EXPECT_EQ(shop.FramePicture(), shop.Picture(ColorScreen::FRAME_PICTURES[2]));
    EXPECT_EQ(shop.ImageOf(ColorScreen::SWATCH).GetColor(), TableColor(0, 1, 0));
    for (const char* button : {ColorScreen::RED_BUTTON, ColorScreen::BLUE_BUTTON, ColorScreen::YELLOW_BUTTON})
    {
        EXPECT_TRUE(shop.ButtonOf(button).Enabled() && shop.ButtonOf(button).Interactable()) << button;
    }

    shop.Mix({0, 1, 0});
    ASSERT_TRUE(shop.Click(ColorScreen::DONE_BUTTON));
    EXPECT_EQ(shop.Unit().UnitState, UNIT_STATE::END_EFFECT);
    ASSERT_TRUE(shop.RunUntil([&] { return shop.Stage().State == STAGE_STATE::SQUEEZE_DOUGH; }, 120));
    const game::MacaronData& making = *shop.Stage().MakingData();
    EXPECT_TRUE(making.IsDifferentColor);
    EXPECT_EQ(making.ColorParam, lower);
    EXPECT_TRUE(SameCounts(*making.UpperColorParam, {0, 1, 0}));
    // A single line for the whole order: the lower colour is not judged when it is finished, only
    // together with the upper one.
    EXPECT_EQ(shop.ColorResultLines(),
              (std::vector<std::string>{"Cookies Color R:0 B:0 Y:0 Score:300 Star:3"}));
    // The stage tints the shells' dough from what was mixed.
    EXPECT_EQ(shop.MaterialColor("OvenInUnit/Tray/Dough0/Disc/Mesh"), TableColor(0, 0, 2))
        << "a bottom shell";
    EXPECT_EQ(shop.MaterialColor("OvenInUnit/Tray/Dough3/Disc/Mesh"), TableColor(0, 1, 0)) << "a top shell";
    // Reported once, when the lower colour started.
    EXPECT_EQ(shop.ChangeColorEvents(), 1);
}

// Over two colours a missed portion weighs half as much. With both missed by one, a missing yellow
// below and a missing blue above cost 50 each, so 300 drops to 200 and two stars; a single miss
// leaves 250, still three stars.
TEST(ColorStation, TwoColourMixesAreJudgedOverBothColours)
{
    struct Case
    {
        const char* name;
        Counts lower;
        Counts upper;
        const char* judged;
    };
    const Case cases[] = {
        {"upper colour missed by one", {0, 0, 2}, {}, "Cookies Color R:0 B:50 Y:0 Score:250 Star:3"},
        {"both missed by one", {0, 0, 1}, {}, "Cookies Color R:0 B:50 Y:50 Score:200 Star:2"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ColorShop shop(LEMON_SKY_TWINS);
        shop.TakeOrder();
        shop.Mix(c.lower);
        ASSERT_TRUE(shop.Click(ColorScreen::DONE_BUTTON));
        // Input is off from the click on done until the bowl is back with the upper colour, so
        // this wait can't end while the lower colour is still current.
        ASSERT_TRUE(shop.RunUntil([&] { return shop.InputReady(); }, 200));
        shop.Mix(c.upper);
        ASSERT_TRUE(shop.Click(ColorScreen::DONE_BUTTON));
        EXPECT_EQ(shop.ColorResultLines(), (std::vector<std::string>{c.judged}));
        ASSERT_TRUE(shop.RunUntil([&] { return shop.Stage().State == STAGE_STATE::SQUEEZE_DOUGH; }, 120));
    }
}

// Builds the full reward event as logged: the menu is the recipe's display name and the tag tells
// the undo reward from the back reward.
std::string RewardLine(const char* _menu, const char* _tag)
{
    return std::string("AnalyticsPluginManager.TrackEventGetReward( MenuID:") + _menu +
           ", Step:CHANGE_COLOR RewardType:" + _tag + " )";
}

// Tries the same offer twice, first closing the video and then watching it through, and holds on
// to the colour record throughout to see when it is cleared.
TEST(ColorStation, TheUndoOfferRestartsTheColourFromWhiteOnlyForAVideoWatchedToTheEnd)
{
    const char* undo = content::ShopScreens::REWARD_UNDO_BUTTON;
    ColorShop shop(ORANGE_MARMALADE);
    shop.TakeOrder();
    shop.Mix({2, 0, 0});
    ASSERT_TRUE(shop.RunUntil([&] { return shop.OfferShown(undo); }));
    // Undo clears this record in place, so the pointer taken here must stay the unit's current one
    // up to the dough station.
    const std::shared_ptr<game::ColorParam> record = shop.Unit().MakingColor();

    // Closed early: no reward, the offers go, the mix stays as it was.
    shop.WatchOffer(undo, false);
    EXPECT_FALSE(shop.OfferShown(undo));
    EXPECT_TRUE(game::RewardUI::Instance->IsShow());
    EXPECT_TRUE(shop.InputReady());
    EXPECT_TRUE(SameCounts(*record, {2, 0, 0}));
    EXPECT_EQ(shop.DoughColor(), TableColor(2, 0, 0));
    EXPECT_FALSE(shop.capture->ContainsPrefix("AnalyticsPluginManager.TrackEventGetReward"));

    // The next portion brings the offers back; this time the video is watched to its end.
    shop.Pour(ColorScreen::BLUE_BUTTON);
    ASSERT_TRUE(shop.RunUntil([&] { return shop.OfferShown(undo); }));
    shop.WatchOffer(undo, true);
    EXPECT_TRUE(shop.capture->Contains(RewardLine("Orange Marmalade Kiss", "reward_reset_color")));
    EXPECT_EQ(shop.Unit().UnitState, UNIT_STATE::REWARD_EVENT);
    EXPECT_FALSE(shop.Ui().IsShow());
    // The dough turns white while the bowl is away, not before.
    const engine::Transform& bowl = shop.Find(content::ColorStation::BOWL).GetTransform();
    ASSERT_TRUE(shop.RunUntil([&] { return bowl.LocalPosition() == shop.Unit().EndTarget(); }, 200));
    // The mix is now red 2 from before plus the blue just poured. Red was already at its limit,
    // which is why blue was used to bring the offers back.
    EXPECT_EQ(shop.DoughColor(), TableColor(2, 1, 0));
    EXPECT_TRUE(SameCounts(*record, {2, 1, 0}));
    ASSERT_TRUE(shop.RunUntil([&] { return shop.InputReady(); }, 200));
    EXPECT_EQ(shop.DoughColor(), engine::Color::White());
    EXPECT_EQ(shop.Unit().MakingColor(), record) << "the same record, zeroed";
    EXPECT_TRUE(SameCounts(*record, {}));
    EXPECT_TRUE(shop.ButtonOf(ColorScreen::RED_BUTTON).Interactable() &&
                shop.ButtonOf(ColorScreen::RED_BUTTON).Enabled());
    EXPECT_TRUE(shop.ImageOf(ColorScreen::RED_FINGER).Enabled());
    EXPECT_EQ(shop.FramePicture(), shop.Picture(ColorScreen::FRAME_PICTURES[0]));
    EXPECT_EQ(shop.ChangeColorEvents(), 1) << "a redo is not a new step";

    shop.Mix({1, 0, 2});
    ASSERT_TRUE(shop.Click(ColorScreen::DONE_BUTTON));
    ASSERT_TRUE(shop.RunUntil([&] { return shop.Stage().State == STAGE_STATE::SQUEEZE_DOUGH; }, 120));
    EXPECT_EQ(shop.Stage().MakingData()->ColorParam, record);
    // Full marks for {1, 0, 2} show that nothing of the undone red 2, blue 1 was counted.
    EXPECT_EQ(shop.ColorResultLines(),
              (std::vector<std::string>{"Cookies Color R:0 B:0 Y:0 Score:300 Star:3"}));
}

// Walks through both offers on one two-colour order: undo within the upper colour, back closed
// early, back watched, and then both colours made anew up to the judging.
TEST(ColorStation, DuringTheUpperColourUndoRestartsItAndBackReturnsToTheLowerColour)
{
    const char* undo = content::ShopScreens::REWARD_UNDO_BUTTON;
    const char* back = content::ShopScreens::REWARD_BACK_BUTTON;
    ColorShop shop(LEMON_SKY_TWINS);
    shop.TakeOrder();
    ASSERT_TRUE(shop.RunUntil([&] { return shop.OfferShown(undo); }));
    EXPECT_FALSE(shop.OfferShown(back)) << "nothing to go back to from the lower colour";
    // Deliberately not the ordered yellow 2. The stray red makes this first lower colour
    // recognisable, both when it must be kept and when it must have been replaced.
    shop.Mix({1, 0, 0});
    ASSERT_TRUE(shop.Click(ColorScreen::DONE_BUTTON));
    ASSERT_TRUE(shop.RunUntil([&] { return shop.InputReady(); }, 200));
    ASSERT_EQ(shop.Unit().ColorIndex(), DOUGH_COLOR_INDEX::UPPER);
    // Both offers, before any portion of the upper colour.
    EXPECT_TRUE(shop.OfferShown(undo));
    EXPECT_TRUE(shop.OfferShown(back));

    // Undo: the upper colour again from white, still the upper colour.
    shop.Pour(ColorScreen::RED_BUTTON);
    shop.WatchOffer(undo, true);
    ASSERT_TRUE(shop.RunUntil([&] { return shop.InputReady(); }, 200));
    EXPECT_EQ(shop.Unit().ColorIndex(), DOUGH_COLOR_INDEX::UPPER);
    EXPECT_TRUE(SameCounts(*shop.Unit().MakingColor(), {}));
    EXPECT_EQ(shop.FramePicture(), shop.Picture(ColorScreen::FRAME_PICTURES[2]));
    EXPECT_TRUE(SameCounts(*shop.Unit().ResultColorList()[0], {1, 0, 0})) << "the lower colour is kept";

    // Back, closed early: nothing changes.
    shop.Pour(ColorScreen::BLUE_BUTTON);
    ASSERT_TRUE(shop.RunUntil([&] { return shop.OfferShown(back); }));
    shop.WatchOffer(back, false);
    EXPECT_TRUE(shop.InputReady());
    EXPECT_EQ(shop.Unit().ColorIndex(), DOUGH_COLOR_INDEX::UPPER);
    EXPECT_TRUE(SameCounts(*shop.Unit().MakingColor(), {0, 1, 0}));

    // Back, watched: the lower colour again, every count at 0, its frame and swatch.
    shop.Pour(ColorScreen::BLUE_BUTTON);
    // The video closed early took the offers away, so it needed the further portion above before
    // back could be chosen again. The upper count is blue 2 at this point.
    ASSERT_TRUE(shop.RunUntil([&] { return shop.OfferShown(back); }));
    shop.WatchOffer(back, true);
    EXPECT_TRUE(shop.capture->Contains(RewardLine("Lemon Sky Twins", "reward_back_unit")));
    EXPECT_EQ(shop.Unit().UnitState, UNIT_STATE::REWARD_EVENT);
    ASSERT_TRUE(shop.RunUntil([&] { return shop.InputReady(); }, 200));
    EXPECT_EQ(shop.Unit().ColorIndex(), DOUGH_COLOR_INDEX::FOTTER);
    // Going back does not restore the red poured earlier: the lower colour starts again from zero,
    // so the bowl must be white as well.
    EXPECT_TRUE(SameCounts(*shop.Unit().MakingColor(), {}));
    EXPECT_EQ(shop.DoughColor(), engine::Color::White());
    EXPECT_EQ(shop.FramePicture(), shop.Picture(ColorScreen::FRAME_PICTURES[1]));
    EXPECT_EQ(shop.ImageOf(ColorScreen::SWATCH).GetColor(), TableColor(0, 0, 2));
    EXPECT_FALSE(shop.OfferShown(back));
    EXPECT_EQ(shop.ChangeColorEvents(), 1);

    // The lower colour made now replaces the first one; then the upper colour once more.
    shop.Mix({0, 0, 1});
    ASSERT_TRUE(shop.Click(ColorScreen::DONE_BUTTON));
    ASSERT_TRUE(shop.RunUntil([&] { return shop.InputReady(); }, 200));
    EXPECT_EQ(shop.Unit().ColorIndex(), DOUGH_COLOR_INDEX::UPPER);
    shop.Mix({0, 1, 0});
    ASSERT_TRUE(shop.Click(ColorScreen::DONE_BUTTON));
    ASSERT_TRUE(shop.RunUntil([&] { return shop.Stage().State == STAGE_STATE::SQUEEZE_DOUGH; }, 120));
    EXPECT_TRUE(SameCounts(*shop.Stage().MakingData()->ColorParam, {0, 0, 1}));
    EXPECT_TRUE(SameCounts(*shop.Stage().MakingData()->UpperColorParam, {0, 1, 0}));
    EXPECT_EQ(shop.ColorResultLines(),
              (std::vector<std::string>{"Cookies Color R:0 B:0 Y:50 Score:250 Star:3"}));
    EXPECT_EQ(shop.ChangeColorEvents(), 1);
}

// Breaks two entries of the unit's colour table, one met when the order is taken and one during a
// pour, and checks that each is logged while play goes on.
TEST(ColorStation, AnUnreadableTableColourIsReportedAndLeavesTheColourAsItWas)
{
    ColorShop shop(ORANGE_MARMALADE);
    // Waits only for the unit to exist. The broken table must be in place before the order is
    // taken, because the swatch gets its colour from it then.
    ASSERT_TRUE(shop.RunUntil([&] { return game::MakeColorUnit::Instance != nullptr; }));
    // Red alone and the ordered red 1, yellow 2 cannot be read.
    game::StageObjectDefine::DoughColorTable table = game::StageObjectDefine::DOUGH_COLOR_TABLE;
    // Indexed red, yellow, blue, so [1][0][0] is one red alone and [1][2][0] is red 1 with yellow
    // 2. The table is a copy, which leaves the shared one intact for TableColor and the other
    // tests.
    table[1][0][0] = "#12345";
    table[1][2][0] = "orange";
    shop.Unit().SetColorTable(table);
    const engine::Color before = shop.ImageOf(ColorScreen::SWATCH).GetColor();
    // Drops what was logged while the shop opened, so the exact comparisons below see only errors
    // from here on.
    shop.capture.Sink().Clear();

    shop.TakeOrder();
    EXPECT_EQ(shop.capture->Lines(engine::LogLevel::ERROR),
              (std::vector<std::string>{"Failed Parse Color : orange"}));
    EXPECT_EQ(shop.ImageOf(ColorScreen::SWATCH).GetColor(), before);

    // The pour goes on, the dough stays as it was, and the screen takes input again.
    shop.Pour(ColorScreen::RED_BUTTON);
    EXPECT_EQ(shop.DoughColor(), engine::Color::White());
    // The list still holds the swatch's error from taking the order; the single pour adds the
    // unreadable red twice.
    EXPECT_EQ(shop.capture->Lines(engine::LogLevel::ERROR),
              (std::vector<std::string>{"Failed Parse Color : orange", "Failed Parse Color : #12345",
                                        "Failed Parse Color : #12345"}));
    // A readable mix still colours it.
    shop.Pour(ColorScreen::YELLOW_BUTTON);
    // Red 1 with yellow 1 is entry [1][1][0], which was left alone, so the unit's table and the
    // shared one agree on it.
    EXPECT_EQ(shop.DoughColor(), TableColor(1, 0, 1));
}

}  // namespace
