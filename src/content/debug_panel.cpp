// The progress editor's panel, laid out at the 1080 x 1920 reference (origin bottom-left): a shade
// over the shop, a card with four rows (label left, entry right), the message line, the buttons, and
// the dropdowns' lists and the reset confirmation over the card.
#include "content/debug_panel.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "content/shop_screens.h"
#include "content/ui_layout.h"
#include "engine/core/ref.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/math/rect.h"
#include "engine/render/procedural_sprites.h"
#include "engine/ui/button.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/progress/acquired_debug_ui.h"

namespace content
{
namespace
{

using engine::Rect;
using Handler = void (game::AcquiredDebugUI::*)();

// Labels are 420 wide, so they end at 550, 10 short of the entries. The entries run from 560 to
// 960, inside the card's right edge at 990.
constexpr float LABEL_X = 130.0f;
constexpr float ENTRY_X = 560.0f;
constexpr float ENTRY_WIDTH = 400.0f;
// ROW_Y places the rows 150 apart, so this height leaves a gap of 30 between neighbours.
constexpr float ROW_HEIGHT = 120.0f;
// The rows from the top: play count, sales, the two steps.
constexpr std::array<float, 4> ROW_Y = {1400.0f, 1250.0f, 1100.0f, 950.0f};
// An open list hangs under its dropdown, item under item.
constexpr float ITEM_STEP = 125.0f;
// The digit at the start of each text equals its index. The dropdowns' options and the items of
// their open lists are both filled from this array, so item i and option i name the same step, and
// its size sets the height of a list.
constexpr std::array<const char*, 4> STEP_OPTIONS = {"0 not started", "1 owed", "2 repaid", "3 ended"};

// Turns a member function into a button callback. The callback keeps a Ref in place of the plain
// reference, because the button stores it for long after this call has returned.
std::function<void()> Call(game::AcquiredDebugUI& _ui, Handler _handler)
{
    engine::Ref<game::AcquiredDebugUI> ui(_ui);
    return [ui, _handler]
    {
        // Tested at each press, not when the button is built, so a press does nothing once the
        // component is gone.
        if (ui)
        {
            (ui.Get()->*_handler)();
        }
    };
}

// Uses the same y and height as the row's entry, so the text, centred vertically, lines up with
// the box beside it.
void MakeRowLabel(engine::Scene& _scene, engine::SceneObject& _panel, const std::string& _name, float _y,
                  const char* _text)
{
    engine::Text& label =
        ShopScreens::MakeTextIn(_scene, _panel, _name, Rect{LABEL_X, _y, 420.0f, ROW_HEIGHT}, _text, 48);
    label.SetAlignment(engine::TextAnchor::MIDDLE_LEFT);
}

// One object carries both the box image and the InputField, and a Text child shows what is typed.
// The name must match the last part of the header's path constant for the field.
engine::InputField& MakeField(engine::Scene& _scene, engine::SceneObject& _panel, const std::string& _name,
                              float _y)
{
    engine::Image& box =
        ShopScreens::MakeBoxImage(_scene, _panel, _name, Rect{ENTRY_X, _y, ENTRY_WIDTH, ROW_HEIGHT},
                                  engine::Color::White(), engine::ProceduralSprites::ROUNDED);
    engine::InputField& field = box.GetSceneObject().AddComponent<engine::InputField>();
    // The rect is relative to the box: an inset of 28 on each side leaves 400 - 56 = 344 for the
    // text.
    engine::Text& shown = ShopScreens::MakeTextIn(_scene, box.GetSceneObject(), "Text",
                                                  Rect{28.0f, 0.0f, ENTRY_WIDTH - 56.0f, ROW_HEIGHT}, "", 52);
    shown.SetAlignment(engine::TextAnchor::MIDDLE_LEFT);
    field.SetTextComponent(&shown);
    // Room for any 32-bit count and a sign; the editor clamps what is typed.
    field.SetMaxLength(11);
    return field;
}

// Makes the closed dropdown only. Its list is attached later by MakeStepList, so the caller has to
// keep the returned reference until the rest of the panel is built.
engine::Dropdown& MakeStepDropdown(engine::Scene& _scene, engine::SceneObject& _panel,
                                   const std::string& _name, float _y)
{
    engine::Image& box =
        ShopScreens::MakeBoxImage(_scene, _panel, _name, Rect{ENTRY_X, _y, ENTRY_WIDTH, ROW_HEIGHT},
                                  engine::Color::White(), engine::ProceduralSprites::ROUNDED);
    engine::Dropdown& dropdown = box.GetSceneObject().AddComponent<engine::Dropdown>();
    // Narrower than the text of an input field, to leave the right end of the box to the arrow.
    engine::Text& caption = ShopScreens::MakeTextIn(_scene, box.GetSceneObject(), "Caption",
                                                    Rect{28.0f, 0.0f, 300.0f, ROW_HEIGHT}, "", 44);
    caption.SetAlignment(engine::TextAnchor::MIDDLE_LEFT);
    ShopScreens::MakeTextIn(_scene, box.GetSceneObject(), "Arrow", Rect{320.0f, 0.0f, 70.0f, ROW_HEIGHT},
                            "\u25BC", 40);
    dropdown.SetCaptionText(&caption);
    // The braced pair is a begin and end range, so all the step texts are added, in index order.
    dropdown.AddOptions({STEP_OPTIONS.begin(), STEP_OPTIONS.end()});
    return dropdown;
}

// The list is the panel's child, not the dropdown's, so it is drawn over the rows below it. It is
// built after every row for that reason.
void MakeStepList(engine::Scene& _scene, engine::SceneObject& _panel, engine::Dropdown& _dropdown,
                  const std::string& _name, float _dropdownY)
{
    engine::SceneObject& list = _scene.CreateObject(_name, &_panel);
    // The list covers the whole panel, so the rects below can use the same panel coordinates as
    // the rows.
    UiLayout::Stretch(list.AddComponent<engine::RectTransform>());
    const float listHeight = ITEM_STEP * static_cast<float>(STEP_OPTIONS.size());
    // For the dropdown at y 1100 the list is 4 * 125 = 500 high, so this back runs from 590 to
    // 1105. It sticks out 10 past the items at the sides and reaches 5 over the dropdown's lower
    // edge, which leaves no gap between the two.
    ShopScreens::MakeBoxImage(
        _scene, list, "Back",
        Rect{ENTRY_X - 10.0f, _dropdownY - listHeight - 10.0f, ENTRY_WIDTH + 20.0f, listHeight + 15.0f},
        ShopScreens::INK, engine::ProceduralSprites::ROUNDED);
    std::vector<engine::Ref<engine::Button>> items;
    for (std::size_t i = 0; i < STEP_OPTIONS.size(); ++i)
    {
        // A rect starts at its bottom edge, hence i + 1: under a dropdown at 1100, item 0 starts
        // at 975 and ends at 1095, and item 3 starts at 600.
        const float y = _dropdownY - ITEM_STEP * static_cast<float>(i + 1);
        // The items get no handler of their own; their buttons are handed to the dropdown below.
        engine::SceneObject& item = ShopScreens::MakeButtonObject(
            _scene, list, "Item " + std::to_string(i), Rect{ENTRY_X, y, ENTRY_WIDTH, ROW_HEIGHT},
            ShopScreens::BUTTER, STEP_OPTIONS[i], 44, {});
        // Pushed in option order, so a button's place in the vector is the index of its option.
        items.emplace_back(item.GetComponent<engine::Button>());
    }
    _dropdown.SetList(&list, std::move(items));
}

// The box spans y 280 to 900 and so lies over all four of the panel's buttons. Its children's
// rects are relative to the box, not to the panel.
void BuildResetConfirm(engine::Scene& _scene, engine::SceneObject& _panel, game::AcquiredDebugUI& _ui)
{
    engine::Image& box =
        ShopScreens::MakeBoxImage(_scene, _panel, "ResetConfirm", Rect{130.0f, 280.0f, 820.0f, 620.0f},
                                  ShopScreens::BUTTER, engine::ProceduralSprites::ROUNDED);
    engine::SceneObject& confirm = box.GetSceneObject();
    ShopScreens::MakeTextIn(_scene, confirm, "Question", Rect{20.0f, 300.0f, 780.0f, 260.0f},
                            "Start over from a fresh record?\nThe old record is kept\nin the store.", 48);
    // The two buttons are 340 wide in a box of 820, with 40 free at each side and 60 between them.
    ShopScreens::MakeButtonObject(_scene, confirm, "ConfirmButton", Rect{40.0f, 60.0f, 340.0f, 150.0f},
                                  ShopScreens::PINK, "Reset", 52,
                                  Call(_ui, &game::AcquiredDebugUI::PushResetConfirm));
    ShopScreens::MakeButtonObject(_scene, confirm, "CancelButton", Rect{440.0f, 60.0f, 340.0f, 150.0f},
                                  ShopScreens::MINT, "Cancel", 52,
                                  Call(_ui, &game::AcquiredDebugUI::PushResetCancel));
    _ui.SetResetConfirm(engine::Ref<engine::SceneObject>(confirm));
}

}  // namespace

// Creation order is drawing order here: shade, card, rows and buttons come first, then what opens
// over them. The object names are repeated in the header's path constants, so a rename has to be
// made in both places.
game::AcquiredDebugUI& DebugPanel::Build(engine::Scene& _scene, engine::SceneObject& _canvas,
                                         bool _developerMode)
{
    engine::SceneObject& panel = ShopScreens::MakeScreenObject(_scene, _canvas, PANEL);
    // Added before any button, because every button callback needs a Ref to it.
    game::AcquiredDebugUI& ui = panel.AddComponent<game::AcquiredDebugUI>();
    ui.SetDeveloperMode(_developerMode);
    // The shade takes every touch meant for the shop under it.
    ShopScreens::MakeBoxImage(_scene, panel, "Shade",
                              Rect{0.0f, 0.0f, ShopScreens::REFERENCE_WIDTH, ShopScreens::REFERENCE_HEIGHT},
                              ShopScreens::SHADE, engine::ProceduralSprites::SOLID);
    ShopScreens::MakeBoxImage(_scene, panel, "Card", Rect{90.0f, 250.0f, 900.0f, 1440.0f}, ShopScreens::CREAM,
                              engine::ProceduralSprites::ROUNDED);
    ShopScreens::MakeTextIn(_scene, panel, "Title", Rect{90.0f, 1560.0f, 900.0f, 110.0f}, "Progress editor",
                            60);

    MakeRowLabel(_scene, panel, "PlayCountLabel", ROW_Y[0], "Plays");
    ui.SetPlayCountIf(engine::Ref<engine::InputField>(MakeField(_scene, panel, "PlayCountField", ROW_Y[0])));
    MakeRowLabel(_scene, panel, "SalesLabel", ROW_Y[1], "Sales");
    ui.SetSaleAmountIf(engine::Ref<engine::InputField>(MakeField(_scene, panel, "SalesField", ROW_Y[1])));
    MakeRowLabel(_scene, panel, "Repayment100Label", ROW_Y[2], "Debt of 100");
    engine::Dropdown& first = MakeStepDropdown(_scene, panel, "Repayment100Dropdown", ROW_Y[2]);
    MakeRowLabel(_scene, panel, "Repayment1000Label", ROW_Y[3], "Debt of 1000");
    engine::Dropdown& second = MakeStepDropdown(_scene, panel, "Repayment1000Dropdown", ROW_Y[3]);
    ui.SetRepayment100EventDd(engine::Ref<engine::Dropdown>(first));
    ui.SetRepayment1000EventDd(engine::Ref<engine::Dropdown>(second));

    // Fills the space between the lowest row, which starts at 950, and the buttons, which end at
    // 700. It starts out empty.
    engine::Text& message =
        ShopScreens::MakeTextIn(_scene, panel, "Message", Rect{130.0f, 740.0f, 820.0f, 180.0f}, "", 44);
    ui.SetMessageText(engine::Ref<engine::Text>(message));
    // Three buttons of 260 with gaps of 20 fill 130 to 950, the width of the message above them.
    ShopScreens::MakeButtonObject(_scene, panel, "SaveButton", Rect{130.0f, 560.0f, 260.0f, 140.0f},
                                  ShopScreens::MINT, "Save", 52, Call(ui, &game::AcquiredDebugUI::PushSave));
    ShopScreens::MakeButtonObject(_scene, panel, "ReloadButton", Rect{410.0f, 560.0f, 260.0f, 140.0f},
                                  ShopScreens::LAVENDER, "Reload", 52,
                                  Call(ui, &game::AcquiredDebugUI::PushReloadScane));
    ShopScreens::MakeButtonObject(_scene, panel, "CloseButton", Rect{690.0f, 560.0f, 260.0f, 140.0f},
                                  ShopScreens::PINK, "Close", 52,
                                  Call(ui, &game::AcquiredDebugUI::PushClose));
    ShopScreens::MakeButtonObject(_scene, panel, "ResetButton", Rect{290.0f, 330.0f, 500.0f, 130.0f},
                                  ShopScreens::BUTTER, "Reset progress", 48,
                                  Call(ui, &game::AcquiredDebugUI::PushResetProgress));

    // The lists come after the buttons too: the second one hangs from 950 down to 440, across the
    // message, the row of buttons and the top of the reset button.
    MakeStepList(_scene, panel, first, "Repayment100List", ROW_Y[2]);
    MakeStepList(_scene, panel, second, "Repayment1000List", ROW_Y[3]);
    // Last, so the question also covers a list that is still open.
    BuildResetConfirm(_scene, panel, ui);
    return ui;
}

}  // namespace content
