// The main scene's screens, laid out at the 1080 x 1920 reference (origin bottom-left): rounded
// pastel panels, one font, text of 40 px and more, buttons at least 130 px high.
#include "content/shop_screens.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "content/pastel_gradients.h"
#include "content/screen_pictures.h"
#include "content/station_animations.h"
#include "content/ui_layout.h"
#include "engine/anim/animator.h"
#include "engine/anim/legacy_animation.h"
#include "engine/core/ref.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/platform/resource_loader.h"
#include "engine/render/procedural_sprites.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/fit_in_parent.h"
#include "engine/ui/image.h"
#include "engine/ui/panel_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/cooking/order_ui.h"
#include "game/input/drag_input_manager.h"
#include "game/screens/bonus_ui.h"
#include "game/screens/evaluation.h"
#include "game/screens/evaluation_face_ui.h"
#include "game/screens/fps_checker.h"
#include "game/screens/get_window_ui.h"
#include "game/screens/play_counter_ui.h"
#include "game/screens/progress_icon.h"
#include "game/screens/result_ui.h"
#include "game/screens/reward_ui.h"
#include "game/screens/safe_area.h"
#include "game/screens/sales_amount_ui.h"
#include "game/services/pointer_down_vibration.h"

namespace content
{
namespace
{

using engine::Rect;
using engine::Vector2;
using SpritePtr = std::shared_ptr<const engine::Sprite>;

// Corner radius of the rounded panels: the picture's 32 pixels shown as 48 canvas units.
constexpr float ROUNDED_SLICE_SCALE = 1.5f;

SpritePtr Proc(std::string_view _key)
{
    return engine::ProceduralSprites::GetSprite(_key);
}

// A picture the content registered under a path.
SpritePtr Picture(engine::Scene& _scene, std::string_view _path)
{
    return engine::ResourceLoader::For(_scene.GetWorld()).LoadSprite(_path);
}

// The element's rectangle; a plain holder object gets one.
engine::RectTransform& RectOf(engine::SceneObject& _object)
{
    if (engine::RectTransform* rect = _object.GetComponent<engine::RectTransform>())
    {
        return *rect;
    }
    return _object.AddComponent<engine::RectTransform>();
}

// An element centred on a point of its parent's bottom-left corner frame.
void PlaceCentred(engine::RectTransform& _rect, Vector2 _centre, Vector2 _size)
{
    _rect.SetAnchorMin(Vector2(0.0f, 0.0f));
    _rect.SetAnchorMax(Vector2(0.0f, 0.0f));
    _rect.SetPivot(Vector2(0.5f, 0.5f));
    _rect.SetAnchoredPosition(_centre);
    _rect.SetSizeDelta(_size);
}

engine::Image& MakeBox(engine::Scene& _scene, engine::SceneObject& _parent, const std::string& _name,
                       const Rect& _area, const engine::Color& _color, std::string_view _sprite)
{
    engine::Image& image = UiLayout::MakePanel(_scene, _parent, _name, _area, _color);
    image.SetSprite(Proc(_sprite));
    // Rounded panels keep round corners at every size.
    if (_sprite == engine::ProceduralSprites::ROUNDED)
    {
        image.SetSliced(true);
        image.SetSliceScale(ROUNDED_SLICE_SCALE);
    }
    return image;
}

// A text in an area of its parent.
engine::Text& MakeText(engine::Scene& _scene, engine::SceneObject& _parent, const std::string& _name,
                       const Rect& _area, std::string_view _text, int _fontSize,
                       const engine::Color& _color = ShopScreens::INK)
{
    engine::SceneObject& holder = _scene.CreateObject(_name + " Area", &_parent);
    UiLayout::Place(RectOf(holder), _area);
    return UiLayout::MakeLabel(_scene, holder, _name, _text, _fontSize, _color);
}

// A rounded button with a label; the handler runs on click through the button's event.
engine::SceneObject& MakeButton(engine::Scene& _scene, engine::SceneObject& _parent, const std::string& _name,
                                const Rect& _area, const engine::Color& _color, std::string_view _label,
                                int _fontSize, std::function<void()> _onClick)
{
    engine::Image& face = MakeBox(_scene, _parent, _name, _area, _color, engine::ProceduralSprites::ROUNDED);
    engine::SceneObject& object = face.GetSceneObject();
    engine::Button& button = object.AddComponent<engine::Button>();
    object.AddComponent<game::PointerDownVibration>();
    button.OnClick().AddAuthoredListener(std::move(_onClick));
    UiLayout::MakeLabel(_scene, object, _name + " Label", _label, _fontSize, ShopScreens::INK);
    return object;
}

// A screen: an object covering the canvas with its own panel group.
engine::SceneObject& MakeScreen(engine::Scene& _scene, engine::SceneObject& _canvas, const std::string& _name)
{
    engine::SceneObject& screen = _scene.CreateObject(_name, &_canvas);
    UiLayout::Stretch(RectOf(screen));
    // Hidden from the start, so no screen shows for the frame before its behaviour hides it.
    engine::PanelGroup& group = screen.AddComponent<engine::PanelGroup>();
    group.SetAlpha(0.0f);
    group.SetBlocksInput(false);
    return screen;
}

template <class Screen>
std::function<void()> Call(engine::SceneObject& _object, void (Screen::*_handler)())
{
    engine::Ref<Screen> screen(_object.GetComponent<Screen>());
    return [screen, _handler]()
    {
        if (screen)
        {
            (screen.Get()->*_handler)();
        }
    };
}

// The play area: an invisible element over the whole canvas, first and so lowest in the hit order,
// under every button and press area. The fruit step polls its pointer records.
void BuildPlayArea(engine::Scene& _scene, engine::SceneObject& _canvas)
{
    engine::SceneObject& area = _scene.CreateObject(ShopScreens::PLAY_AREA, &_canvas);
    engine::Image& image = area.AddComponent<engine::Image>();
    image.SetColor(engine::Color(1.0f, 1.0f, 1.0f, 0.0f));
    UiLayout::Stretch(RectOf(area));
    area.AddComponent<game::DragInputManager>();
}

// The frame every screen is built on: the 1080 x 1920 reference layout, scaled to fit inside a panel
// over the screen's safe area and centred there, so no notch or system bar hides a button. On a screen
// without insets the panel is the whole canvas and the frame fills it at scale 1.
engine::SceneObject& BuildSafeArea(engine::Scene& _scene, engine::SceneObject& _canvas)
{
    engine::SceneObject& panel = _scene.CreateObject(ShopScreens::SAFE_AREA, &_canvas);
    UiLayout::Stretch(RectOf(panel));
    panel.AddComponent<game::SafeArea>();
    engine::SceneObject& frame = _scene.CreateObject(ShopScreens::SCREEN_FRAME, &panel);
    engine::RectTransform& frameRect = RectOf(frame);
    frameRect.SetAnchorMin(Vector2(0.5f, 0.5f));
    frameRect.SetAnchorMax(Vector2(0.5f, 0.5f));
    frameRect.SetPivot(Vector2(0.5f, 0.5f));
    frameRect.SetAnchoredPosition(Vector2(0.0f, 0.0f));
    frameRect.SetSizeDelta(Vector2(ShopScreens::REFERENCE_WIDTH, ShopScreens::REFERENCE_HEIGHT));
    frame.AddComponent<engine::FitInParent>();
    return frame;
}

// The frame-rate display, top right; it switches itself off before its first frame, and only sets the
// frame-rate target unless a developer turns it on.
void BuildFpsDisplay(engine::Scene& _scene, engine::SceneObject& _parent)
{
    engine::SceneObject& holder =
        _scene.CreateObject(std::string(ShopScreens::FPS_CHECKER) + " Area", &_parent);
    UiLayout::Place(RectOf(holder), Rect{740.0f, 1860.0f, 320.0f, 56.0f});
    engine::Text& text =
        UiLayout::MakeLabel(_scene, holder, ShopScreens::FPS_CHECKER, "FPS:", 40, ShopScreens::INK);
    text.SetAlignment(engine::TextAnchor::MIDDLE_RIGHT);
    text.GetSceneObject().AddComponent<game::FPSChecker>();
}

void BuildSalesDisplay(engine::Scene& _scene, engine::SceneObject& _canvas)
{
    engine::SceneObject& display = _scene.CreateObject("SalesDisplay", &_canvas);
    UiLayout::Place(RectOf(display), Rect{40.0f, 1740.0f, 470.0f, 150.0f});
    display.AddComponent<engine::PanelGroup>();
    MakeBox(_scene, display, "Back", Rect{0.0f, 0.0f, 470.0f, 150.0f}, ShopScreens::CREAM,
            engine::ProceduralSprites::ROUNDED);
    // The coin sits beside the numbers, never under them.
    engine::Image& coin = MakeBox(_scene, display, "Coin", Rect{22.0f, 27.0f, 96.0f, 96.0f},
                                  engine::Color::White(), engine::ProceduralSprites::SOLID);
    coin.SetSprite(Picture(_scene, ScreenPictures::COIN));
    coin.SetRaycastTarget(false);
    engine::Text& now = MakeText(_scene, display, "NowCount", Rect{130.0f, 20.0f, 170.0f, 110.0f}, "0", 64);
    now.SetAlignment(engine::TextAnchor::MIDDLE_RIGHT);
    engine::Text& max =
        MakeText(_scene, display, "MaxCount", Rect{305.0f, 20.0f, 150.0f, 110.0f}, "/100", 52);
    max.SetAlignment(engine::TextAnchor::MIDDLE_LEFT);
    game::SalesAmountUI& sales = display.AddComponent<game::SalesAmountUI>();
    sales.SetNowCountText(engine::Ref<engine::Text>(now));
    sales.SetMaxCountText(engine::Ref<engine::Text>(max));
}

void BuildPlayCounter(engine::Scene& _scene, engine::SceneObject& _canvas)
{
    // A strip across the top, under the sales display: ten icons at their pictures' 96 pixels.
    constexpr int ICON_COUNT = 10;
    constexpr float ICON_STEP = 100.0f;
    constexpr float ICON_Y = 58.0f;
    constexpr float CURSOR_Y = 130.0f;
    engine::SceneObject& counter = _scene.CreateObject("PlayCounter", &_canvas);
    UiLayout::Place(RectOf(counter), Rect{40.0f, 1560.0f, 1000.0f, 160.0f});
    MakeBox(_scene, counter, "Back", Rect{0.0f, 0.0f, 1000.0f, 116.0f}, ShopScreens::CREAM,
            engine::ProceduralSprites::ROUNDED);
    std::vector<engine::Ref<game::ProgressIcon>> icons;
    for (int i = 0; i < ICON_COUNT; ++i)
    {
        // The tenth play of a block earns the bigger star.
        const bool last = i == ICON_COUNT - 1;
        engine::SceneObject& iconObject = _scene.CreateObject("Icon " + std::to_string(i), &counter);
        engine::Image& image = iconObject.AddComponent<engine::Image>();
        image.SetColor(last ? ShopScreens::GOLD : engine::Color::White());
        image.SetRaycastTarget(false);
        PlaceCentred(RectOf(iconObject), Vector2(50.0f + ICON_STEP * static_cast<float>(i), ICON_Y),
                     Vector2(96.0f, 96.0f));
        game::ProgressIcon& icon = iconObject.AddComponent<game::ProgressIcon>();
        icon.SetSpriteList({Picture(_scene, ScreenPictures::PROGRESS_DONE),
                            Picture(_scene, ScreenPictures::PROGRESS_NOT_DONE)});
        icon.SetCursorPosY(CURSOR_Y);
        icons.emplace_back(icon);
    }
    engine::SceneObject& cursorObject = _scene.CreateObject("Cursor", &counter);
    engine::Image& cursor = cursorObject.AddComponent<engine::Image>();
    cursor.SetSprite(Picture(_scene, ScreenPictures::PROGRESS_CURSOR));
    cursor.SetRaycastTarget(false);
    PlaceCentred(RectOf(cursorObject), Vector2(50.0f, CURSOR_Y), Vector2(56.0f, 56.0f));
    game::PlayCounterUI& ui = counter.AddComponent<game::PlayCounterUI>();
    ui.SetCursor(engine::Ref<engine::RectTransform>(RectOf(cursor.GetSceneObject())));
    ui.SetCountImageList(std::move(icons));
}

void BuildOrderScreen(engine::Scene& _scene, engine::SceneObject& _canvas)
{
    engine::SceneObject& screen = MakeScreen(_scene, _canvas, ShopScreens::ORDER_SCREEN);
    engine::Image& card = MakeBox(_scene, screen, "Card", Rect{110.0f, 260.0f, 860.0f, 560.0f},
                                  ShopScreens::CREAM, engine::ProceduralSprites::ROUNDED);
    engine::SceneObject& cardObject = card.GetSceneObject();
    MakeText(_scene, cardObject, "Title", Rect{0.0f, 440.0f, 860.0f, 90.0f}, "Today's order", 48);
    engine::Text& name =
        MakeText(_scene, cardObject, "MenuName", Rect{30.0f, 300.0f, 800.0f, 130.0f}, "", 72);
    game::OrderUI& order = screen.AddComponent<game::OrderUI>();
    order.SetOrderText(engine::Ref<engine::Text>(name));
    MakeButton(_scene, screen, "OkButton", Rect{340.0f, 390.0f, 400.0f, 160.0f}, ShopScreens::MINT, "OK", 72,
               Call(screen, &game::OrderUI::PushOK));
    MakeButton(_scene, screen, "PrivacyButton", Rect{290.0f, 120.0f, 500.0f, 130.0f}, ShopScreens::LAVENDER,
               "Privacy policy", 44, Call(screen, &game::OrderUI::PuchPrivacyPolicy));
    engine::SceneObject& debug =
        MakeButton(_scene, screen, "DebugButton", Rect{900.0f, 120.0f, 140.0f, 130.0f}, ShopScreens::BUTTER,
                   "Dbg", 40, Call(screen, &game::OrderUI::PushDebugButton));
    order.SetDebugButton(engine::Ref<engine::Button>(debug.GetComponent<engine::Button>()));
}

game::Evaluation& BuildEvaluationRow(engine::Scene& _scene, engine::SceneObject& _panel,
                                     const std::string& _name, std::string_view _caption, float _y)
{
    engine::SceneObject& row = _scene.CreateObject(_name, &_panel);
    UiLayout::Place(RectOf(row), Rect{60.0f, _y, 840.0f, 110.0f});
    engine::Text& caption = MakeText(_scene, row, "Caption", Rect{0.0f, 0.0f, 420.0f, 110.0f}, _caption, 52);
    caption.SetAlignment(engine::TextAnchor::MIDDLE_LEFT);
    std::vector<engine::Ref<engine::Image>> stars;
    for (int i = 0; i < 3; ++i)
    {
        const float x = 470.0f + 120.0f * static_cast<float>(i);
        // A grey star under each lit one, so an unearned star still shows its place.
        engine::Image& back = MakeBox(_scene, row, "Slot " + std::to_string(i), Rect{x, 5.0f, 100.0f, 100.0f},
                                      engine::Color::White(), engine::ProceduralSprites::SOLID);
        back.SetSprite(Picture(_scene, ScreenPictures::STAR_OFF));
        back.SetRaycastTarget(false);
        engine::Image& star =
            MakeBox(_scene, back.GetSceneObject(), ShopScreens::ROW_STAR, Rect{0.0f, 0.0f, 100.0f, 100.0f},
                    engine::Color::White(), engine::ProceduralSprites::SOLID);
        star.SetSprite(Picture(_scene, ScreenPictures::STAR_ON));
        star.SetRaycastTarget(false);
        stars.emplace_back(star);
    }
    game::Evaluation& evaluation = row.AddComponent<game::Evaluation>();
    evaluation.SetStarList(std::move(stars));
    return evaluation;
}

// A window opened and closed by its animator's "IsShow": the root carries the panel group the clips
// fade, the contents go under its child "Window", which the clips scale.
struct Window
{
    engine::SceneObject& root;
    engine::SceneObject& content;
};

Window MakeWindow(engine::Scene& _scene, engine::SceneObject& _parent, const std::string& _name,
                  const Rect& _area)
{
    engine::SceneObject& root = _scene.CreateObject(_name, &_parent);
    UiLayout::Place(RectOf(root), _area);
    // Closed until the game opens it; the clips take over from there. A closed window's contents are
    // inactive, so it takes no touches while its group still lets an open one take them.
    root.AddComponent<engine::PanelGroup>().SetAlpha(0.0f);
    root.AddComponent<engine::Animator>().SetController(StationAnimations::MakeWindowController());
    engine::SceneObject& content = _scene.CreateObject(StationAnimations::WINDOW_CONTENT, &root);
    UiLayout::Stretch(RectOf(content));
    return {root, content};
}

void BuildUpgradeWindow(engine::Scene& _scene, engine::SceneObject& _screen)
{
    const Window made = MakeWindow(_scene, _screen, "UpgradeWindow", Rect{140.0f, 40.0f, 800.0f, 310.0f});
    engine::SceneObject& window = made.root;
    engine::SceneObject& content = made.content;
    MakeBox(_scene, content, "Back", Rect{0.0f, 0.0f, 800.0f, 310.0f}, ShopScreens::BUTTER,
            engine::ProceduralSprites::ROUNDED);
    engine::SceneObject& itemHolder = _scene.CreateObject("ItemHolder", &content);
    PlaceCentred(RectOf(itemHolder), Vector2(165.0f, 155.0f), Vector2(240.0f, 240.0f));
    engine::Image& item = itemHolder.AddComponent<engine::Image>();
    item.SetRaycastTarget(false);
    MakeText(_scene, content, "Caption", Rect{300.0f, 160.0f, 480.0f, 90.0f}, "New for your shop!", 48);
    MakeText(_scene, content, "Hint", Rect{300.0f, 70.0f, 480.0f, 80.0f}, "Look for it in the shop", 40);
    game::GetWindowUI& ui = window.AddComponent<game::GetWindowUI>();
    ui.SetItemImage(engine::Ref<engine::Image>(item));
}

void BuildResultScreen(engine::Scene& _scene, engine::SceneObject& _canvas)
{
    engine::SceneObject& screen = MakeScreen(_scene, _canvas, ShopScreens::RESULT_SCREEN);
    MakeBox(_scene, screen, "Shade", Rect{0.0f, 0.0f, 1080.0f, 1920.0f}, ShopScreens::SHADE,
            engine::ProceduralSprites::SOLID);
    engine::SceneObject& panel = MakeBox(_scene, screen, "Panel", Rect{60.0f, 560.0f, 960.0f, 1140.0f},
                                         ShopScreens::CREAM, engine::ProceduralSprites::ROUNDED)
                                     .GetSceneObject();
    engine::Image& header = MakeBox(_scene, panel, "Header", Rect{0.0f, 1000.0f, 960.0f, 140.0f},
                                    ShopScreens::PINK, engine::ProceduralSprites::ROUNDED);
    // Lighter towards the top, like a glazed shell.
    PastelGradients::Add(header.GetSceneObject(), {ShopScreens::PINK, ShopScreens::HEADER_GLAZE},
                         game::GradientImage::AXIS::VERTICAL);
    MakeText(_scene, panel, "Title", Rect{0.0f, 1000.0f, 960.0f, 140.0f}, "Your macarons", 64);

    // Rank stars and the rank caption.
    std::vector<engine::Ref<engine::SceneObject>> rankStars;
    for (int i = 0; i < 3; ++i)
    {
        const float x = 230.0f + 180.0f * static_cast<float>(i);
        engine::Image& back =
            MakeBox(_scene, panel, "RankSlot " + std::to_string(i), Rect{x, 830.0f, 150.0f, 150.0f},
                    engine::Color::White(), engine::ProceduralSprites::SOLID);
        back.SetSprite(Picture(_scene, ScreenPictures::STAR_OFF));
        back.SetRaycastTarget(false);
        engine::Image& star =
            MakeBox(_scene, back.GetSceneObject(), ShopScreens::RANK_STAR, Rect{0.0f, 0.0f, 150.0f, 150.0f},
                    engine::Color::White(), engine::ProceduralSprites::SOLID);
        star.SetSprite(Picture(_scene, ScreenPictures::STAR_ON));
        star.SetRaycastTarget(false);
        rankStars.emplace_back(star.GetSceneObject());
    }
    engine::SceneObject& captionHolder = _scene.CreateObject("RankCaption", &panel);
    PlaceCentred(RectOf(captionHolder), Vector2(480.0f, 755.0f), Vector2(600.0f, 100.0f));
    engine::Image& rankText = captionHolder.AddComponent<engine::Image>();
    rankText.SetRaycastTarget(false);

    const auto& rows = ShopScreens::RESULT_ROWS;
    game::Evaluation& color = BuildEvaluationRow(_scene, panel, rows[0], "Colour", 575.0f);
    game::Evaluation& size = BuildEvaluationRow(_scene, panel, rows[1], "Shell size", 460.0f);
    game::Evaluation& taste = BuildEvaluationRow(_scene, panel, rows[2], "Filling", 345.0f);
    game::Evaluation& amount = BuildEvaluationRow(_scene, panel, rows[3], "Cream amount", 230.0f);

    // The pay: coin mark beside the number.
    engine::Image& coin = MakeBox(_scene, panel, "Coin", Rect{330.0f, 70.0f, 110.0f, 110.0f},
                                  engine::Color::White(), engine::ProceduralSprites::SOLID);
    coin.SetSprite(Picture(_scene, ScreenPictures::COIN));
    coin.SetRaycastTarget(false);
    engine::Text& money =
        MakeText(_scene, panel, ShopScreens::RESULT_MONEY, Rect{460.0f, 60.0f, 300.0f, 130.0f}, "0", 84);
    money.SetAlignment(engine::TextAnchor::MIDDLE_LEFT);

    game::ResultUI& result = screen.AddComponent<game::ResultUI>();
    result.SetRankTextImage(engine::Ref<engine::Image>(rankText));
    std::vector<SpritePtr> rankTexts;
    for (const char* path : ScreenPictures::RANK_TEXT)
    {
        rankTexts.push_back(Picture(_scene, path));
    }
    result.SetRankTextSpriteList(std::move(rankTexts));
    result.SetRankStarList(std::move(rankStars));
    result.SetGetSalesText(engine::Ref<engine::Text>(money));
    result.SetEvaluations(engine::Ref<game::Evaluation>(color), engine::Ref<game::Evaluation>(size),
                          engine::Ref<game::Evaluation>(taste), engine::Ref<game::Evaluation>(amount));
    MakeButton(_scene, screen, "NextButton", Rect{340.0f, 380.0f, 400.0f, 150.0f}, ShopScreens::MINT, "Next",
               72, Call(screen, &game::ResultUI::PushNext));
    BuildUpgradeWindow(_scene, screen);
}

void BuildBonusWindow(engine::Scene& _scene, engine::SceneObject& _canvas)
{
    const Window made =
        MakeWindow(_scene, _canvas, ShopScreens::BONUS_WINDOW,
                   Rect{0.0f, 0.0f, ShopScreens::REFERENCE_WIDTH, ShopScreens::REFERENCE_HEIGHT});
    engine::SceneObject& window = made.root;
    engine::SceneObject& content = made.content;
    MakeBox(_scene, content, "Shade", Rect{0.0f, 0.0f, 1080.0f, 1920.0f}, ShopScreens::SHADE,
            engine::ProceduralSprites::SOLID);
    engine::SceneObject& card = MakeBox(_scene, content, "Card", Rect{110.0f, 480.0f, 860.0f, 960.0f},
                                        ShopScreens::CREAM, engine::ProceduralSprites::ROUNDED)
                                    .GetSceneObject();
    MakeText(_scene, card, "Title", Rect{0.0f, 820.0f, 860.0f, 110.0f}, "A present for the shop!", 56);
    engine::SceneObject& itemHolder = _scene.CreateObject("ItemHolder", &card);
    PlaceCentred(RectOf(itemHolder), Vector2(430.0f, 600.0f), Vector2(300.0f, 300.0f));
    engine::Image& item = itemHolder.AddComponent<engine::Image>();
    item.SetRaycastTarget(false);
    MakeText(_scene, card, "Offer", Rect{0.0f, 330.0f, 860.0f, 90.0f}, "Bonus cash for you", 48);
    game::BonusUI& bonus = window.AddComponent<game::BonusUI>();
    bonus.SetGetItemImage(engine::Ref<engine::Image>(item));
    MakeButton(_scene, content, "CloseButton", Rect{170.0f, 560.0f, 350.0f, 160.0f}, ShopScreens::MINT,
               "Take $80", 52, Call(window, &game::BonusUI::PushClose));
    engine::SceneObject& reward =
        MakeButton(_scene, content, "RewardButton", Rect{560.0f, 560.0f, 350.0f, 160.0f}, ShopScreens::BUTTER,
                   "Video: $110", 52, Call(window, &game::BonusUI::PushReward));
    bonus.SetRewardButton(engine::Ref<engine::SceneObject>(reward));
}

void BuildRewardPanel(engine::Scene& _scene, engine::SceneObject& _canvas)
{
    engine::SceneObject& panel = MakeScreen(_scene, _canvas, ShopScreens::REWARD_PANEL);
    game::RewardUI& reward = panel.AddComponent<game::RewardUI>();
    // Top right, above the play counter and clear of every station's own screen; the sales display
    // has the top left. The play mark says a video comes first.
    engine::SceneObject& back =
        MakeButton(_scene, panel, "BackButton", Rect{540.0f, 1745.0f, 240.0f, 140.0f}, ShopScreens::LAVENDER,
                   "\u25B6 Back", 44, Call(panel, &game::RewardUI::PushBackReward));
    engine::SceneObject& undo =
        MakeButton(_scene, panel, "UndoButton", Rect{800.0f, 1745.0f, 240.0f, 140.0f}, ShopScreens::BUTTER,
                   "\u25B6 Redo", 44, Call(panel, &game::RewardUI::PushUndoReward));
    reward.SetUndoRewardButton(engine::Ref<engine::SceneObject>(undo));
    reward.SetBackRewardButton(engine::Ref<engine::SceneObject>(back));
}

void BuildEvaluationFace(engine::Scene& _scene, engine::SceneObject& _canvas)
{
    // The area the face may land in: the middle of the screen, clear of the top displays.
    engine::SceneObject& area = _scene.CreateObject("EvaluationFace", &_canvas);
    UiLayout::Place(RectOf(area), Rect{240.0f, 700.0f, 600.0f, 700.0f});
    engine::SceneObject& holder = _scene.CreateObject("FaceHolder", &area);
    // Anchored at the area's centre: the face screen places it by an offset from there.
    engine::RectTransform& holderRect = RectOf(holder);
    holderRect.SetAnchorMin(Vector2(0.5f, 0.5f));
    holderRect.SetAnchorMax(Vector2(0.5f, 0.5f));
    holderRect.SetPivot(Vector2(0.5f, 0.5f));
    holderRect.SetAnchoredPosition(Vector2(0.0f, 0.0f));
    holderRect.SetSizeDelta(Vector2(260.0f, 260.0f));
    holder.AddComponent<engine::LegacyAnimation>().AddClip(StationAnimations::MakeFaceMoveClip());
    // The clip moves and fades the face inside the holder, so the holder keeps its random place.
    engine::SceneObject& faceObject = _scene.CreateObject(StationAnimations::FACE_IMAGE, &holder);
    UiLayout::Stretch(RectOf(faceObject));
    engine::Image& face = faceObject.AddComponent<engine::Image>();
    face.SetRaycastTarget(false);
    std::vector<SpritePtr> faces;
    for (const char* path : ScreenPictures::FACE)
    {
        faces.push_back(Picture(_scene, path));
    }
    game::EvaluationFaceUI& ui = area.AddComponent<game::EvaluationFaceUI>();
    ui.SetFaceMoveRt(engine::Ref<engine::RectTransform>(RectOf(holder)));
    ui.SetFaceImageList({engine::Ref<engine::Image>(face)});
    ui.SetFaceSpriteList(std::move(faces));
}

}  // namespace

engine::SceneObject& ShopScreens::Build(engine::Scene& _scene, const StationScreens& _stationScreens)
{
    engine::SceneObject& canvas = _scene.CreateObject(CANVAS);
    canvas.AddComponent<engine::Canvas>();
    engine::CanvasScaler& scaler = canvas.AddComponent<engine::CanvasScaler>();
    scaler.SetReferenceResolution(Vector2(REFERENCE_WIDTH, REFERENCE_HEIGHT));
    scaler.SetMatchWidthOrHeight(0.5f);

    // Later siblings draw over earlier ones: the play area, the displays, the order screen, the stations'
    // screens, the reward offers, the result, the bonus window over the result, the face over everything.
    // The play area takes the whole screen; everything else sits in the safe area.
    BuildPlayArea(_scene, canvas);
    engine::SceneObject& safe = BuildSafeArea(_scene, canvas);
    BuildSalesDisplay(_scene, safe);
    BuildPlayCounter(_scene, safe);
    BuildOrderScreen(_scene, safe);
    if (_stationScreens)
    {
        _stationScreens(_scene, safe);
    }
    BuildRewardPanel(_scene, safe);
    BuildResultScreen(_scene, safe);
    BuildBonusWindow(_scene, safe);
    BuildEvaluationFace(_scene, safe);
    BuildFpsDisplay(_scene, safe);
    return canvas;
}

engine::SceneObject& ShopScreens::MakeScreenObject(engine::Scene& _scene, engine::SceneObject& _canvas,
                                                   const std::string& _name)
{
    return MakeScreen(_scene, _canvas, _name);
}

engine::Image& ShopScreens::MakeBoxImage(engine::Scene& _scene, engine::SceneObject& _parent,
                                         const std::string& _name, const Rect& _area,
                                         const engine::Color& _color, std::string_view _sprite)
{
    return MakeBox(_scene, _parent, _name, _area, _color, _sprite);
}

engine::Text& ShopScreens::MakeTextIn(engine::Scene& _scene, engine::SceneObject& _parent,
                                      const std::string& _name, const Rect& _area, std::string_view _text,
                                      int _fontSize)
{
    return MakeText(_scene, _parent, _name, _area, _text, _fontSize);
}

engine::SceneObject& ShopScreens::MakeButtonObject(engine::Scene& _scene, engine::SceneObject& _parent,
                                                   const std::string& _name, const Rect& _area,
                                                   const engine::Color& _color, std::string_view _label,
                                                   int _fontSize, std::function<void()> _onClick)
{
    return MakeButton(_scene, _parent, _name, _area, _color, _label, _fontSize, std::move(_onClick));
}

}  // namespace content
