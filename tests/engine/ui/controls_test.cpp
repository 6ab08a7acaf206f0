// Controls: a button's pressed look under one and two fingers, dropdown value clamping and its on-screen
// list, and the input field's editing, length limit, events and keyboard.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/input_field.h"
#include "engine/ui/panel_group.h"
#include "engine/ui/text.h"
#include "ui_test_helpers.h"

namespace
{

using engine::Rect;
using engine::Vector2;

// Builds small screens inside a UiWorld, drives them with simulated touches, typed text and direct
// setter calls, then checks the state, the colours and the recorded events. The tests that tap put
// the control on an object with an Image, while those that go through setters alone can use a bare
// object. The result of a tap is read straight after it, but typed text, key presses and a change
// on a parent group are read after world.Frame(). Listeners write to local counters and vectors,
// so a missing, extra or misplaced event fails the test.
TEST(UiButton, PressedLookLastsWhileAnyFingerHoldsIt)
{
    uitest::UiWorld ui;
    engine::Image& image = uitest::MakeElement(ui.Root(), "button", Rect(0, 0, 400, 200));
    engine::Button& button = image.GetSceneObject().AddComponent<engine::Button>();
    const engine::Color pressed(1.0f, 0.8f, 0.8f, 1.0f);
    button.SetPressedColor(pressed);
    int clicks = 0;
    button.OnClick().AddListener([&] { ++clicks; });

    // Finger 0 presses at x 50 and finger 1 at x 300, both inside the 400 wide button. Lifting
    // finger 0 must not drop the pressed look while finger 1 still holds, so the button has to
    // track its fingers separately rather than keep one flag.
    ui.Down(Vector2(50, 50), 0);
    EXPECT_EQ(image.Tint(), pressed);
    ui.Down(Vector2(300, 50), 1);
    ui.Up(Vector2(50, 50), 0);
    EXPECT_TRUE(button.IsPressed());
    EXPECT_EQ(image.Tint(), pressed);
    ui.Up(Vector2(300, 50), 1);
    EXPECT_EQ(image.Tint(), engine::Selectable::DEFAULT_NORMAL_COLOR);
    // A release over the button counts as a click for that finger, even when another finger stays
    // down: two releases, two clicks.
    EXPECT_EQ(clicks, 2);

    // A separate target graphic takes the look instead.
    engine::Image& icon = uitest::MakeElement(image.GetSceneObject(), "icon", Rect(0, 0, 50, 50));
    // The target is switched before the button is disabled, so the disabled colour has to land on
    // the icon and not on the button's own image.
    button.SetTargetGraphic(&icon);
    button.SetInteractable(false);
    EXPECT_EQ(icon.Tint(), engine::Selectable::DEFAULT_DISABLED_COLOR);
}

TEST(UiButton, LookFollowsItsPanelGroupByTheEndOfTheFrame)
{
    uitest::UiWorld ui;
    engine::SceneObject& screen = ui.MakeElementObject("screen");
    engine::PanelGroup& group = screen.AddComponent<engine::PanelGroup>();
    engine::Image& image = uitest::MakeElement(screen, "button", Rect(0, 0, 400, 200));
    image.GetSceneObject().AddComponent<engine::Button>();

    // The group sits on the parent and the button is never told directly. The colour is only
    // promised once the frame has run, so it is not checked between the setter and Frame().
    group.SetInteractable(false);
    ui.world.Frame();
    EXPECT_EQ(image.Tint(), engine::Selectable::DEFAULT_DISABLED_COLOR);
    group.SetInteractable(true);
    ui.world.Frame();
    EXPECT_EQ(image.Tint(), engine::Selectable::DEFAULT_NORMAL_COLOR);
}

TEST(UiDropdown, ValueIsClampedToTheOptions)
{
    struct Case
    {
        const char* name;
        int optionCount;
        int setTo;
        int value;
    };
    const Case cases[] = {
        {"in range", 3, 2, 2},
        {"past the end", 3, 7, 2},
        {"negative", 3, -4, 0},
        {"no options", 0, 5, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A fresh world for each case keeps the starting value at 0, which the expected events
        // rely on.
        uitest::UiWorld ui;
        engine::SceneObject& object = ui.MakeElementObject("dropdown");
        engine::Dropdown& dropdown = object.AddComponent<engine::Dropdown>();
        for (int i = 0; i < c.optionCount; ++i)
        {
            dropdown.AddOption("option " + std::to_string(i));
        }
        std::vector<int> heard;
        dropdown.OnValueChanged().AddListener([&](int _value) { heard.push_back(_value); });
        dropdown.SetValue(c.setTo);
        EXPECT_EQ(dropdown.Value(), c.value);
        // A listener hears the clamped value, and only if it differs from the old one. With three
        // options, setting 7 reports 2, while -4 clamps to the 0 already held and reports nothing.
        EXPECT_EQ(heard, c.value != 0 ? std::vector<int>{c.value} : std::vector<int>{});
    }
}

TEST(UiDropdown, CaptionFollowsValueAndOptions)
{
    uitest::UiWorld ui;
    engine::SceneObject& object = ui.MakeElementObject("dropdown");
    engine::Dropdown& dropdown = object.AddComponent<engine::Dropdown>();
    engine::Text& caption = uitest::MakeElement<engine::Text>(object, "caption", Rect(0, 0, 300, 50));
    dropdown.SetCaptionText(&caption);
    // Adding options to an empty dropdown fills the caption without any SetValue call, because
    // value 0 now points at an option.
    dropdown.AddOptions({"Strawberry", "Pistachio", "Lemon"});
    EXPECT_EQ(caption.GetText(), "Strawberry");
    dropdown.SetValue(2);
    EXPECT_EQ(caption.GetText(), "Lemon");

    int notified = 0;
    dropdown.OnValueChanged().AddListener([&](int) { ++notified; });
    // Clearing takes the value from 2 back to 0 and empties the caption, yet stays silent:
    // listeners hear nothing although the value changed.
    dropdown.ClearOptions();
    EXPECT_EQ(dropdown.Value(), 0);
    EXPECT_EQ(caption.GetText(), "");
    EXPECT_EQ(notified, 0);
    dropdown.AddOptions({"Vanilla"});
    // The silent setter clamps as well: with a single option, 5 becomes 0 and the text shown is
    // that option's.
    dropdown.SetValueWithoutNotify(5);
    EXPECT_EQ(dropdown.ShownText(), "Vanilla");
    EXPECT_EQ(notified, 0);
}

TEST(UiInputField, EditingThroughTheClickAndTheLengthLimit)
{
    uitest::UiWorld ui;
    engine::Image& box = uitest::MakeElement(ui.Root(), "field", Rect(0, 0, 600, 100));
    engine::InputField& field = box.GetSceneObject().AddComponent<engine::InputField>();
    engine::Text& shown =
        uitest::MakeElement<engine::Text>(box.GetSceneObject(), "text", Rect(0, 0, 600, 100));
    engine::Text& placeholder =
        uitest::MakeElement<engine::Text>(box.GetSceneObject(), "hint", Rect(0, 0, 600, 100));
    // Both texts cover the whole box, so they are taken out of hit testing and the tap lands on
    // the image that carries the field.
    shown.SetRaycastTarget(false);
    placeholder.SetRaycastTarget(false);
    field.SetTextComponent(&shown);
    field.SetPlaceholderComponent(&placeholder);
    field.SetPlaceholder("Shop name");
    // The limit counts characters, not bytes. The final text below has four characters but takes
    // eight bytes in UTF-8: two of three bytes and two of one.
    field.SetMaxLength(4);
    std::vector<std::string> changes;
    std::vector<std::string> ends;
    field.OnValueChanged().AddListener([&](const std::string& _text) { changes.push_back(_text); });
    field.OnEndEdit().AddListener([&](const std::string& _text) { ends.push_back(_text); });

    EXPECT_TRUE(placeholder.Enabled());
    EXPECT_EQ(placeholder.GetText(), "Shop name");
    EXPECT_FALSE(field.AppendText("x")) << "typing needs an edit in progress";

    ui.Tap(Vector2(100, 50));
    ASSERT_TRUE(field.IsEditing());
    EXPECT_TRUE(field.AppendText("\xE3\x83\x9E\xE3\x82\xAB"));  // two three-byte characters
    // Two places are left of the four, so "ro" is kept and "n!" dropped. The call still returns
    // true because part of the text went in.
    EXPECT_TRUE(field.AppendText("ron!"));                      // cut to four characters
    EXPECT_EQ(field.GetText(),
              "\xE3\x83\x9E\xE3\x82\xAB"
              "ro");
    EXPECT_EQ(shown.GetText(), field.GetText());
    EXPECT_FALSE(placeholder.Enabled());
    // Submitting ends the edit and sends the end event once; it adds no further change event, as
    // the two entries in changes show.
    EXPECT_TRUE(field.SubmitText());
    EXPECT_FALSE(field.IsEditing());
    // Listeners get the whole text after an edit, not the piece that was added. The "x" refused
    // before the tap left no entry.
    EXPECT_EQ(changes, (std::vector<std::string>{"\xE3\x83\x9E\xE3\x82\xAB",
                                                 "\xE3\x83\x9E\xE3\x82\xAB"
                                                 "ro"}));
    EXPECT_EQ(ends, (std::vector<std::string>{"\xE3\x83\x9E\xE3\x82\xAB"
                                              "ro"}));

    // Not interactable: the click starts nothing.
    field.SetInteractable(false);
    // The same point started an edit earlier, so the interactable flag is the only reason for
    // nothing to happen now.
    ui.Tap(Vector2(100, 50));
    EXPECT_FALSE(field.IsEditing());
    // Code can still set the text of a field the user can't edit. Emptying it brings the
    // placeholder back, and the count of changes stays at two.
    field.SetTextWithoutNotify("");
    EXPECT_TRUE(placeholder.Enabled());
    EXPECT_EQ(changes.size(), 2u);
}

// A field with its shown text, covering _area of the canvas.
engine::InputField& MakeField(uitest::UiWorld& _ui, const std::string& _name, const Rect& _area)
{
    // The image gives the field an area that taps can hit. The text's own size doesn't matter
    // here, since the tests read its string and not its layout.
    engine::Image& box = uitest::MakeElement(_ui.Root(), _name, _area);
    engine::InputField& field = box.GetSceneObject().AddComponent<engine::InputField>();
    engine::Text& shown = uitest::MakeElement<engine::Text>(box.GetSceneObject(), "text", Rect(0, 0, 10, 10));
    shown.SetRaycastTarget(false);
    field.SetTextComponent(&shown);
    return field;
}

TEST(UiInputField, TheKeyboardReachesOnlyTheFieldBeingEdited)
{
    uitest::UiWorld ui;
    // The fields cover y 0 to 100 and y 200 to 300, so the taps at y 50 and y 250 below each hit
    // exactly one of them.
    engine::InputField& plays = MakeField(ui, "plays", Rect(0, 0, 500, 100));
    engine::InputField& sales = MakeField(ui, "sales", Rect(0, 200, 500, 100));
    std::vector<std::string> ends;
    plays.OnEndEdit().AddListener([&](const std::string& _text) { ends.push_back("plays " + _text); });
    sales.OnEndEdit().AddListener([&](const std::string& _text) { ends.push_back("sales " + _text); });

    // Nothing is edited yet: typing goes nowhere.
    ui.events.TypeText("7");
    // The frame consumes the "7" with no field to take it. It isn't saved for the next edit: the
    // text after the tap below starts with "12".
    ui.world.Frame();
    EXPECT_EQ(plays.GetText(), "");

    ui.Tap(Vector2(100, 50));
    // Two pieces typed within one frame both arrive, in the order they were sent.
    ui.events.TypeText("12");
    ui.events.TypeText("\xC3\xA9");  // one two-byte character
    ui.world.Frame();
    EXPECT_EQ(plays.GetText(), "12\xC3\xA9");
    // Removing a single byte would leave half of a two-byte character and make the string invalid
    // UTF-8.
    ui.events.PressKey(engine::EventSystem::KEY::BACKSPACE);
    ui.world.Frame();
    EXPECT_EQ(plays.GetText(), "12") << "backspace takes the whole last character";

    // Starting another edit ends this one; the keyboard follows.
    ui.Tap(Vector2(100, 250));
    EXPECT_FALSE(plays.IsEditing());
    ASSERT_TRUE(sales.IsEditing());
    ui.events.TypeText("5");
    // ENTER is sent in the same frame as the "5". The text must go in before the key ends the
    // edit, or the end event would report an empty string.
    ui.events.PressKey(engine::EventSystem::KEY::ENTER);
    ui.world.Frame();
    EXPECT_FALSE(sales.IsEditing());
    EXPECT_EQ(plays.GetText(), "12");
    EXPECT_EQ(sales.GetText(), "5");
    EXPECT_EQ(ui.events.EditingField(), nullptr);

    // A press away from the field ends its edit before anything else hears the press.
    ui.Tap(Vector2(100, 50));
    // This point lies outside both fields, so the edit ends because of the press itself and not
    // because another field took over.
    ui.Tap(Vector2(900, 1500));
    EXPECT_FALSE(plays.IsEditing());
    ui.events.TypeText("9");
    ui.world.Frame();
    EXPECT_EQ(plays.GetText(), "12");
    // The three ends come from tapping the other field, from ENTER and from the press outside. The
    // last edit changed nothing but still reports its end.
    EXPECT_EQ(ends, (std::vector<std::string>{"plays 12", "sales 5", "plays 12"}));
}

TEST(UiDropdown, TheListOpensOnAClickAndAnItemChoosesItsOption)
{
    uitest::UiWorld ui;
    engine::Image& box = uitest::MakeElement(ui.Root(), "dropdown", Rect(0, 1000, 400, 100));
    engine::Dropdown& dropdown = box.GetSceneObject().AddComponent<engine::Dropdown>();
    dropdown.AddOptions({"Strawberry", "Pistachio", "Lemon"});
    engine::SceneObject& list = ui.MakeElementObject("list");
    std::vector<engine::Ref<engine::Button>> items;
    for (int i = 0; i < 3; ++i)
    {
        // The items' bottom edges are at 880, 760 and 640, each item 100 high, all below the
        // dropdown box at 1000 to 1100. A tap at y 690 therefore hits item 2 and one at y 930 hits
        // item 0.
        engine::Image& item =
            uitest::MakeElement(list, "item " + std::to_string(i), Rect(0, 880.0f - 120.0f * i, 400, 100));
        items.emplace_back(item.GetSceneObject().AddComponent<engine::Button>());
    }
    // Handing over the list also leaves it closed. The order of items decides which option a click
    // chooses: items[2] stands for option 2.
    dropdown.SetList(&list, items);
    std::vector<int> chosen;
    dropdown.OnValueChanged().AddListener([&](int _value) { chosen.push_back(_value); });
    EXPECT_FALSE(dropdown.IsListShown()) << "closed until clicked";
    EXPECT_EQ(dropdown.Item(2), items[2].Get());
    // An index past the last item gives null instead of reading outside the list.
    EXPECT_EQ(dropdown.Item(3), nullptr);

    ui.Tap(Vector2(100, 1050));
    ASSERT_TRUE(dropdown.IsListShown());
    ui.Tap(Vector2(100, 690));  // "Lemon"
    EXPECT_EQ(dropdown.Value(), 2);
    EXPECT_FALSE(dropdown.IsListShown());

    // Clicked again it closes unchanged; a closed list's items take no touch.
    ui.Tap(Vector2(100, 1050));
    ui.Tap(Vector2(100, 1050));
    EXPECT_FALSE(dropdown.IsListShown());
    // This is where item 0 lies. If the closed list still took touches, the value would change
    // from 2 to 0.
    ui.Tap(Vector2(100, 930));
    EXPECT_EQ(dropdown.Value(), 2);

    // Not interactable: no list.
    dropdown.SetInteractable(false);
    ui.Tap(Vector2(100, 1050));
    EXPECT_FALSE(dropdown.IsListShown());
    // One choice was made, so one event is heard; opening, closing and the refused tap add none.
    EXPECT_EQ(chosen, (std::vector<int>{2}));
}

}  // namespace
