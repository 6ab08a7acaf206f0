// A small world for the result and reward screens: a 480 x 320 pixel canvas, the in-memory store, the
// progress manager, the stage with an order whose four star results the test chooses, the stand-in ad
// network with the ad manager, and builders for each screen with its buttons wired as the scene wires
// them. Buttons are pressed through the event system at their on-screen centre, like a player.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/core/log_sinks.h"
#include "engine/core/ref.h"
#include "engine/core/world.h"
#include "engine/platform/memory_preference_store.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/panel_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "game/flow/stage_manager.h"
#include "game/progress/acquired_data.h"
#include "game/progress/acquired_data_manager.h"
#include "game/progress/save_data_manager.h"
#include "game/progress/upgrade_table.h"
#include "game/screens/bonus_ui.h"
#include "game/screens/evaluation.h"
#include "game/screens/get_window_ui.h"
#include "game/screens/play_counter_ui.h"
#include "game/screens/progress_icon.h"
#include "game/screens/result_ui.h"
#include "game/screens/reward_ui.h"
#include "game/screens/sales_amount_ui.h"
#include "game/services/ad_plugin_manager.h"
#include "sdk/ads/local_ad_network.h"

namespace screens_test
{

using Lines = std::vector<std::string>;
using SpritePtr = std::shared_ptr<const engine::Sprite>;

// Sets just the name and the size. Callers give each picture its own name and mostly its own size,
// so a test can tell from an image which sprite was put on it.
inline SpritePtr MakeSprite(const std::string& _name, int _width, int _height)
{
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->name = _name;
    sprite->width = _width;
    sprite->height = _height;
    return sprite;
}

// Places an element by its bottom-left corner and size inside its parent's rectangle.
inline void Place(engine::RectTransform& _rect, float _x, float _y, float _width, float _height)
{
    // With both anchors on one corner the size delta is the element's real size, and with the
    // pivot on the same corner the anchored position is its bottom-left point. Stretched anchors
    // would add the parent's size to it.
    _rect.SetAnchorMin(engine::Vector2(0.0f, 0.0f));
    _rect.SetAnchorMax(engine::Vector2(0.0f, 0.0f));
    _rect.SetPivot(engine::Vector2(0.0f, 0.0f));
    _rect.SetAnchoredPosition(engine::Vector2(_x, _y));
    _rect.SetSizeDelta(engine::Vector2(_width, _height));
}

// A window's animator: "IsShow" moves it between "Hidden" and "Shown".
inline std::shared_ptr<const engine::AnimatorController> MakeWindowController()
{
    // Both windows use this controller, so the parameter names of BonusUI and GetWindowUI have to
    // agree: it is built with the one, and IsWindowShown reads the upgrade window with the other.
    auto controller = std::make_shared<engine::AnimatorController>("Window");
    controller->AddBool(game::BonusUI::IS_SHOW_PARAMETER);
    controller->AddState("Hidden").AddState("Shown");
    controller->AddTransition("Hidden", "Shown").IfTrue(game::BonusUI::IS_SHOW_PARAMETER);
    controller->AddTransition("Shown", "Hidden").IfFalse(game::BonusUI::IS_SHOW_PARAMETER);
    return controller;
}

// The two unit ids only have to differ, so that requests for the two kinds of advertisement can be
// told apart.
inline const std::string INTERSTITIAL_UNIT = "a1b2c3d4e5f60718";
inline const std::string REWARD_UNIT = "0f1e2d3c4b5a6978";
// SetStars gives every order this name, so tests can look for it in what the screens write.
inline const std::string ORDER_NAME = "Lemon Cloud";

// Declaration order matters twice. Members are built from top to bottom, so the references below
// world find it ready, and destroyed from bottom to top, so the log capture outlives the world.
// The pointers further down stay null until the matching Add method has run; call that method
// before using them.
struct ScreensWorld
{
    engine::ScopedLogCapture capture;
    std::shared_ptr<engine::MemoryPreferenceStore> store = std::make_shared<engine::MemoryPreferenceStore>();
    engine::World world;
    // Bound once, to the scene active at construction; the builders keep adding objects there.
    engine::Scene& scene = world.ActiveScene();
    engine::EventSystem& events = engine::EventSystem::For(world);
    // MakeCanvas runs as a member initialiser, before the constructor body, so it may use only
    // members declared above this one.
    engine::SceneObject& canvas = MakeCanvas();

    // The store has to be installed before the first frame, when the progress manager loads its
    // record.
    ScreensWorld() { game::SaveDataManager::Install(store); }
    // The instance is static and would carry this test's store into the next one. The body runs
    // before the members are destroyed, so store and world still exist here.
    ~ScreensWorld() { game::SaveDataManager::DestroyInstance(); }

    engine::SceneObject& MakeCanvas()
    {
        // All positions passed to the builders are in this 480 x 320 space.
        world.GetScreen().SetSize(480, 320);
        engine::SceneObject& object = world.ActiveScene().CreateObject("Canvas");
        object.AddComponent<engine::Canvas>();
        return object;
    }

    // ---- building blocks ----------------------------------------------------------------------

    // A UI object under _parent covering (_x, _y, _width, _height) of it.
    engine::SceneObject& MakeUiObject(engine::SceneObject& _parent, const std::string& _name, float _x,
                                      float _y, float _width, float _height)
    {
        engine::SceneObject& object = scene.CreateObject(_name, &_parent);
        // Place works on a RectTransform, so the component is added first and handed straight on.
        Place(object.AddComponent<engine::RectTransform>(), _x, _y, _width, _height);
        return object;
    }
    // A full-canvas screen object with its panel group.
    engine::SceneObject& MakeScreen(const std::string& _name)
    {
        engine::SceneObject& object = MakeUiObject(canvas, _name, 0.0f, 0.0f, 480.0f, 320.0f);
        // Tests read a screen's visibility from this group through its alpha and whether it blocks
        // input. The two windows have none; they are judged by their animator.
        object.AddComponent<engine::PanelGroup>();
        return object;
    }
    // Every button is 60 x 40, so callers must leave at least that much room between positions;
    // overlapping buttons could take each other's taps. The handler may be any callable that the
    // click event accepts.
    template <class Handler>
    engine::SceneObject& MakeButton(engine::SceneObject& _parent, const std::string& _name, float _x,
                                    float _y, Handler _handler)
    {
        engine::SceneObject& object = MakeUiObject(_parent, _name, _x, _y, 60.0f, 40.0f);
        // The image is what a pointer can hit, so a button without one would give a tap no target.
        object.AddComponent<engine::Image>();
        object.AddComponent<engine::Button>().OnClick().AddAuthoredListener(_handler);
        return object;
    }
    // All texts share one rectangle and overlap when a screen has several. That does no harm as
    // long as tests read their strings and do not press them.
    engine::Text& MakeText(engine::SceneObject& _parent, const std::string& _name)
    {
        return MakeUiObject(_parent, _name, 0.0f, 280.0f, 100.0f, 30.0f).AddComponent<engine::Text>();
    }

    // The object needs a RectTransform, because the result of Find is dereferenced unchecked. A
    // button placed at (20, 20) on a full-canvas parent has its centre at (20 + 30, 20 + 20) =
    // (50, 40).
    static engine::Vector2 CentreOf(const engine::SceneObject& _object)
    {
        const engine::Rect rect = engine::RectTransform::Find(_object)->ScreenRect();
        return engine::Vector2(rect.x + 0.5f * rect.width, rect.y + 0.5f * rect.height);
    }
    // A tap (press and release at the button's centre) handled in the next frame.
    void Press(const engine::SceneObject& _button, int _pointerId = 0)
    {
        QueueTap(_button, _pointerId);
        world.Frame();
    }
    // Queues the tap without running a frame, so a test can put several taps, or taps with
    // different pointer ids, into the same frame. The position is taken now; moving the button
    // afterwards does not move the tap.
    void QueueTap(const engine::SceneObject& _button, int _pointerId = 0)
    {
        events.PointerDown(_pointerId, CentreOf(_button));
        events.PointerUp(_pointerId, CentreOf(_button));
    }

    // ---- progress and stage ------------------------------------------------------------------

    game::AcquiredDataManager* acquired = nullptr;
    // SetStars dereferences this, so AddStage must come first.
    game::StageManager* stage = nullptr;

    // The progress manager over a stored record; it loads at the first frame.
    game::AcquiredDataManager& AddProgress(const game::AcquiredData& _record, game::UpgradeTable _table = {})
    {
        // Written before any frame runs, because the manager reads the store in its first one. A
        // later change to the store would not be part of that load.
        store->SetString(game::SaveDataManager::KEY_ACQUIRED_DATA, _record.ToJson());
        acquired = &scene.CreateObject("AcquiredDataManager").AddComponent<game::AcquiredDataManager>();
        acquired->SetUpgradeTable(std::move(_table));
        return *acquired;
    }
    // Fields without an argument keep their defaults, among them the play count at which a debt
    // ended; a test that needs it sets it on the returned record.
    static game::AcquiredData Record(int _playCount, int _sales = 0, int _step100 = 0, int _step1000 = 0)
    {
        game::AcquiredData record;
        record.PlayCount = _playCount;
        record.SalesAmount = _sales;
        record.Repayment100.EventStep = _step100;
        record.Repayment1000.EventStep = _step1000;
        return record;
    }
    // Takes the rows by value and moves them, so a braced list can be written right in the call.
    static game::UpgradeTable Table(std::vector<game::UpgradeData> _rows)
    {
        game::UpgradeTable table;
        table.UpgradeList = std::move(_rows);
        return table;
    }
    static game::UpgradeData Upgrade(int _playCount, game::ACQUIRED_ITEM _item, bool _withBonus,
                                     SpritePtr _image = nullptr)
    {
        game::UpgradeData row;
        row.PlayCount = _playCount;
        row.ItemType = _item;
        row.IsShowBonusWindow = _withBonus;
        row.Image = std::move(_image);
        return row;
    }

    game::StageManager& AddStage()
    {
        stage = &scene.CreateObject("StageManager").AddComponent<game::StageManager>();
        return *stage;
    }
    // An order of one colour, three macarons and one fruit, and a making record that earns the given
    // stars for colour, dough size, cream taste and cream amount. _fruitKinds > 1 adds further ordered
    // fruits, all of which the making record gets right.
    void SetStars(int _color, int _doughSize, int _creamTaste, int _creamAmount,
                  bool _isDifferentColor = false, int _fruitKinds = 1)
    {
        auto order = std::make_shared<game::MacaronData>();
        order->Name = ORDER_NAME;
        order->IsDifferentColor = _isDifferentColor;
        *order->DoughSizeList = {1.0f, 1.0f, 1.0f};
        *order->FillingSizeList = {1.0f, 1.0f, 1.0f};
        // Drops whatever a new order already contains, so the fruits are exactly those pushed
        // below.
        order->FillingMaterialList->clear();
        auto madeFruit = std::make_shared<std::vector<game::FillingMaterial>>();
        for (int kind = 0; kind < _fruitKinds; ++kind)
        {
            game::FillingMaterial ordered;
            // The kind is the number of the fruit type, so _fruitKinds must not exceed the number
            // of types.
            ordered.Type = static_cast<game::FRUIT_TYPE>(kind);
            // Only the first kind has three pieces, one for each star it can lose; the others are
            // always made in full and so cost nothing.
            ordered.Count = kind == 0 ? 3 : 1;
            order->FillingMaterialList->push_back(ordered);
            game::FillingMaterial made = ordered;
            // Each missing piece of the first fruit costs a star.
            made.Count = kind == 0 ? _creamTaste : 1;
            // With _creamTaste 2 the order asks for three pieces of the first fruit and the record
            // holds two, which costs one star.
            madeFruit->push_back(made);
        }
        stage->SetOrderData(order);

        // Every step of the colour away from the order costs a star (100 points); so does every shell
        // or cream piped at 0.8 of its ordered size.
        auto lower = std::make_shared<game::ColorParam>();
        // The order's colours are left at their defaults, so the distance is 3 - _color: three
        // stars give 0, one star gives 2 and costs 200 points.
        lower->Red = 3 - _color;
        auto upper = std::make_shared<game::ColorParam>();
        // In a two-colour order both halves are off by the same distance; with one colour the
        // upper half stays at 0.
        upper->Red = _isDifferentColor ? 3 - _color : 0;
        stage->SetMakingColor(_isDifferentColor, lower, upper);
        stage->SetMakingSqueezeDoughSize(std::make_shared<std::vector<float>>(Sizes(_doughSize)));
        stage->SetMakingMaterialList(madeFruit);
        stage->SetMakingSetMakingSqueezeFillingSize(
            std::make_shared<std::vector<float>>(Sizes(_creamAmount)));
    }
    // Turns stars into piped sizes by making one shell smaller for each star lost: 1 star gives
    // {0.8, 0.8, 1.0}. _stars must not be negative, or the loop would write past the three sizes;
    // above 3 all stay full.
    static std::vector<float> Sizes(int _stars)
    {
        std::vector<float> sizes = {1.0f, 1.0f, 1.0f};
        for (int i = 0; i < 3 - _stars; ++i)
        {
            sizes[static_cast<std::size_t>(i)] = 0.8f;
        }
        return sizes;
    }

    // ---- ads ---------------------------------------------------------------------------------

    sdk::LocalAdNetwork* network = nullptr;
    game::ADPluginManager* ads = nullptr;

    // The ad manager over the stand-in network, answering at once; initialised and loaded by the
    // first two frames when _initialise.
    game::ADPluginManager& AddAds(bool _initialise = true)
    {
        // Settings are changed before the manager exists, so its first request already meets a
        // network without delays.
        network = &sdk::LocalAdNetwork::For(world);
        network->Settings().initializeDelay = 0.0;
        network->Settings().loadLatency = 0.0;
        ads = &scene.CreateObject("ADPluginManager")
                   .AddComponent<game::ADPluginManager>("sdk-key", INTERSTITIAL_UNIT, REWARD_UNIT);
        // Passing false leaves the start to the test, which can then look at the manager before it
        // is initialised or pass a callback of its own.
        if (_initialise)
        {
            ads->InitalizeAdManager(nullptr);
        }
        return *ads;
    }
    // Plays the advertisement on screen to its end (or closes it early) and lets its callbacks arrive.
    void FinishVideo(bool _watched)
    {
        // A show request puts the video on screen a frame later.
        for (int frame = 0; frame < 3 && !network->IsAdOnScreen(); ++frame)
        {
            // Runs only as many frames as needed, at most three, so an advertisement already on
            // screen loses no frame here.
            world.Frame();
        }
        // A failed ASSERT leaves only this function; the calling test goes on, so later failures
        // may just follow from this one.
        ASSERT_TRUE(network->IsAdOnScreen());
        ASSERT_TRUE(_watched ? network->CompleteVideo() : network->CloseEarly());
        // The results of a video reach the game in later frames, so callers can check them as soon
        // as this returns.
        world.RunFrames(2);
    }

    // ---- screens -----------------------------------------------------------------------------

    game::SalesAmountUI* sales = nullptr;
    engine::Text* salesMax = nullptr;
    engine::Text* salesNow = nullptr;

    game::SalesAmountUI& AddSalesDisplay()
    {
        engine::SceneObject& object = MakeScreen("SalesAmountUI");
        salesMax = &MakeText(object, "MaxCount");
        salesNow = &MakeText(object, "NowCount");
        // A marker that no amount would produce, written before the component exists, so a test
        // can tell whether the display ever wrote to its texts.
        salesMax->SetText("untouched");
        salesNow->SetText("untouched");
        sales = &object.AddComponent<game::SalesAmountUI>();
        sales->SetMaxCountText(salesMax);
        sales->SetNowCountText(salesNow);
        return *sales;
    }

    game::PlayCounterUI* counter = nullptr;
    engine::RectTransform* cursor = nullptr;
    // Filled in the order of the icons, so index i here, in iconSprites and in the counter's own
    // list means the same icon.
    std::vector<game::ProgressIcon*> icons;
    // Per icon: the done and not-done pictures, each of its own size.
    std::vector<std::vector<SpritePtr>> iconSprites;

    game::PlayCounterUI& AddPlayCounter()
    {
        engine::SceneObject& object = MakeUiObject(canvas, "PlayCounterUI", 0.0f, 0.0f, 480.0f, 60.0f);
        std::vector<engine::Ref<game::ProgressIcon>> list;
        for (int i = 0; i < 10; ++i)
        {
            // Icons are 30 wide and 40 apart: the first starts at 20, the last at 20 + 40 * 9 =
            // 380 and ends at 410, inside the 480 of the bar.
            engine::SceneObject& iconObject =
                MakeUiObject(object, "Icon" + std::to_string(i), 20.0f + 40.0f * static_cast<float>(i), 10.0f,
                             30.0f, 30.0f);
            iconObject.AddComponent<engine::Image>();
            game::ProgressIcon& icon = iconObject.AddComponent<game::ProgressIcon>();
            // Index 0 is the done picture and index 1 the other. Icon 3 gets 33 x 30 and 23 x 20,
            // so the size alone shows which picture of which icon is in use.
            iconSprites.push_back({MakeSprite("Done" + std::to_string(i), 30 + i, 30),
                                   MakeSprite("Todo" + std::to_string(i), 20 + i, 20)});
            icon.SetSpriteList(iconSprites.back());
            // Each icon asks for its own cursor height, 45 for the first and 54 for the last, so
            // the cursor's height reveals which icon it follows.
            icon.SetCursorPosY(45.0f + static_cast<float>(i));
            icons.push_back(&icon);
            list.emplace_back(&icon);
        }
        cursor = engine::RectTransform::Find(MakeUiObject(object, "Cursor", 0.0f, 0.0f, 10.0f, 10.0f));
        counter = &object.AddComponent<game::PlayCounterUI>();
        counter->SetCursor(cursor);
        counter->SetCountImageList(list);
        return *counter;
    }

    game::RewardUI* reward = nullptr;
    engine::SceneObject* undoButton = nullptr;
    engine::SceneObject* backButton = nullptr;

    game::RewardUI& AddRewardOffers()
    {
        engine::SceneObject& object = MakeScreen("RewardUI");
        reward = &object.AddComponent<game::RewardUI>();
        // The handler captures this and reads the member only when clicked, so it uses whatever
        // reward points to at that moment. The buttons cover x 280 to 340 and 360 to 420, clear of
        // each other and of the buttons on the other screens.
        undoButton = &MakeButton(object, "UndoReward", 280.0f, 100.0f, [this] { reward->PushUndoReward(); });
        backButton = &MakeButton(object, "BackReward", 360.0f, 100.0f, [this] { reward->PushBackReward(); });
        reward->SetUndoRewardButton(undoButton);
        reward->SetBackRewardButton(backButton);
        return *reward;
    }

    game::BonusUI* bonus = nullptr;
    engine::Image* bonusImage = nullptr;
    engine::SceneObject* bonusReward = nullptr;
    engine::SceneObject* bonusClose = nullptr;

    game::BonusUI& AddBonusWindow()
    {
        engine::SceneObject& object = MakeUiObject(canvas, "BonusUI", 0.0f, 0.0f, 480.0f, 320.0f);
        // The window is driven through this animator, and IsWindowShown reads its parameter back,
        // so it needs the controller before the first frame.
        object.AddComponent<engine::Animator>().SetController(MakeWindowController());
        bonus = &object.AddComponent<game::BonusUI>();
        bonusImage =
            &MakeUiObject(object, "Item", 200.0f, 200.0f, 10.0f, 10.0f).AddComponent<engine::Image>();
        bonusReward = &MakeButton(object, "BonusReward", 100.0f, 20.0f, [this] { bonus->PushReward(); });
        bonusClose = &MakeButton(object, "BonusClose", 180.0f, 20.0f, [this] { bonus->PushClose(); });
        bonus->SetGetItemImage(bonusImage);
        // Only the reward button is handed to the window; the close button reaches it just through
        // its click handler.
        bonus->SetRewardButton(bonusReward);
        return *bonus;
    }

    game::GetWindowUI* getWindow = nullptr;
    engine::Image* getWindowImage = nullptr;

    game::GetWindowUI& AddUpgradeWindow()
    {
        // This window gets no buttons, only an animator and an item image, so tests observe it
        // rather than press it.
        engine::SceneObject& object = MakeUiObject(canvas, "GetWindowUI", 0.0f, 0.0f, 480.0f, 320.0f);
        object.AddComponent<engine::Animator>().SetController(MakeWindowController());
        getWindow = &object.AddComponent<game::GetWindowUI>();
        getWindowImage =
            &MakeUiObject(object, "Item", 300.0f, 200.0f, 10.0f, 10.0f).AddComponent<engine::Image>();
        getWindow->SetItemImage(getWindowImage);
        return *getWindow;
    }

    game::ResultUI* result = nullptr;
    engine::SceneObject* nextButton = nullptr;
    engine::Image* rankCaption = nullptr;
    engine::Text* salesText = nullptr;
    // One caption per rank from 0 to 3, with widths from 100 to 130, so the image's size shows
    // which rank was chosen.
    std::vector<SpritePtr> rankCaptions = {MakeSprite("Rank0", 100, 40), MakeSprite("Rank1", 110, 40),
                                           MakeSprite("Rank2", 120, 40), MakeSprite("Rank3", 130, 40)};
    std::vector<engine::SceneObject*> rankStars;
    // Colour, dough size, cream taste, cream amount; three star images each.
    std::vector<std::vector<engine::Image*>> rows;

    // The result screen with the displays and windows it drives.
    game::ResultUI& AddResultScreen()
    {
        engine::SceneObject& object = MakeScreen("ResultUI");
        result = &object.AddComponent<game::ResultUI>();
        nextButton = &MakeButton(object, "Next", 20.0f, 20.0f, [this] { result->PushNext(); });
        rankCaption =
            &MakeUiObject(object, "RankText", 0.0f, 200.0f, 10.0f, 10.0f).AddComponent<engine::Image>();
        salesText = &MakeText(object, "GetSales");
        std::vector<engine::Ref<engine::SceneObject>> stars;
        for (int i = 0; i < 3; ++i)
        {
            // Each star is kept twice: as a raw pointer for the tests, and as a Ref in the list
            // given to the screen.
            rankStars.push_back(
                &MakeUiObject(object, "RankStar" + std::to_string(i), 0.0f, 0.0f, 5.0f, 5.0f));
            stars.emplace_back(rankStars.back());
        }
        std::vector<engine::Ref<game::Evaluation>> evaluations;
        for (int row = 0; row < 4; ++row)
        {
            engine::SceneObject& rowObject =
                MakeUiObject(object, "Row" + std::to_string(row), 0.0f, 0.0f, 5.0f, 5.0f);
            game::Evaluation& evaluation = rowObject.AddComponent<game::Evaluation>();
            std::vector<engine::Ref<engine::Image>> images;
            // The new row must exist before the inner loop, which adds its images to rows.back().
            rows.emplace_back();
            for (int i = 0; i < 3; ++i)
            {
                engine::Image& image =
                    MakeUiObject(rowObject, "Star" + std::to_string(i), 0.0f, 0.0f, 5.0f, 5.0f)
                        .AddComponent<engine::Image>();
                // Not a press target, so the stars never hide the next button.
                image.SetRaycastTarget(false);
                rows.back().push_back(&image);
                images.emplace_back(&image);
            }
            evaluation.SetStarList(images);
            evaluations.emplace_back(&evaluation);
        }
        result->SetRankTextImage(rankCaption);
        result->SetRankTextSpriteList(rankCaptions);
        result->SetRankStarList(stars);
        result->SetGetSalesText(salesText);
        // The position decides the meaning: row 0 is colour, 1 dough size, 2 cream taste and 3
        // cream amount, the same order as in rows and in the arguments of SetStars.
        result->SetEvaluations(evaluations[0], evaluations[1], evaluations[2], evaluations[3]);
        return *result;
    }

    // The whole result family: progress over _record, the stage, ads, the displays and both windows.
    void BuildResultFamily(const game::AcquiredData& _record, game::UpgradeTable _table = {})
    {
        // Nothing here sets an order, so a test calls SetStars itself before it has the result
        // evaluated.
        AddProgress(_record, std::move(_table));
        AddStage();
        AddAds();
        AddSalesDisplay();
        AddPlayCounter();
        AddUpgradeWindow();
        AddBonusWindow();
        AddResultScreen();
        // The first frame loads the progress, and the two together initialise the ad manager and
        // load its advertisements, so tests start from a settled state.
        world.RunFrames(2);
        // Drops the lines logged during set-up; tests then see only what their own steps write.
        capture.Sink().Clear();
    }

    // ---- reading back -------------------------------------------------------------------------

    Lines Debug() const { return capture->Lines(engine::LogLevel::DEBUG); }
    // Debug lines that start with _prefix, in order.
    Lines DebugStarting(const std::string& _prefix) const
    {
        Lines found;
        for (const std::string& line : Debug())
        {
            // rfind with position 0 can match only at the very start, so this tests for a prefix
            // without searching the whole line. An empty prefix matches every line.
            if (line.rfind(_prefix, 0) == 0)
            {
                found.push_back(line);
            }
        }
        return found;
    }
    std::string StoredInterstitialFlag() const
    {
        // The fallback tells a flag that was never stored from one stored as an empty string.
        return store->GetString(game::SaveDataManager::KEY_IS_SHOW_INTERSTITIAL_AD, "<none>");
    }
    bool IsWindowShown(const game::BonusUI& _window) const
    {
        // Reads the parameter, not the animator's current state, so it tells what the window was
        // last told even if the transition has not run yet.
        return _window.GetAnimator()->GetBool(game::BonusUI::IS_SHOW_PARAMETER);
    }
    bool IsWindowShown(const game::GetWindowUI& _window) const
    {
        return _window.GetAnimator()->GetBool(game::GetWindowUI::IS_SHOW_PARAMETER);
    }
};

}  // namespace screens_test
