// A whole order driven through the stage states: the camera reaches each station's viewpoint
// before that station starts, the materials take the mixed colours, and the next order follows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/log_sinks.h"
#include "engine/core/world.h"
#include "engine/math/color_utility.h"
#include "engine/math/math_test_helpers.h"
#include "engine/platform/memory_preference_store.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "game/cooking/box_macaron_unit.h"
#include "game/cooking/choose_fruit_unit.h"
#include "game/cooking/make_color_unit.h"
#include "game/cooking/order_unit.h"
#include "game/cooking/oven_in_unit.h"
#include "game/cooking/squeeze_doug_unit.h"
#include "game/cooking/squeeze_flling_unit.h"
#include "game/customers/customer_test_world.h"
#include "game/customers/human_manager.h"
#include "game/flow/game_state_manager.h"
#include "game/flow/stage_manager.h"
#include "game/progress/acquired_data_manager.h"
#include "game/progress/save_data_manager.h"
#include "game/progress/table_data_manager.h"
#include "game/progress/upgrade_item.h"

namespace game
{
// Failures name the state's value rather than dumping its bytes.
static void PrintTo(STAGE_STATE _state, std::ostream* _os)
{
    *_os << "STAGE_STATE " << static_cast<int>(_state);
}
}  // namespace game

namespace
{

using engine::Vector3;
using game::STAGE_STATE;
using game::UNIT_STATE;

// Plain functions rather than member pointers: g++ 12's undefined-behaviour checks misread calls through
// member function pointers and abort the sanitizer run.
using Transition = void (*)(game::StageManager&);

// What the stage manager did to a station: the stage state it saw while preparing the station, and
// the time of the physics step that started it.
struct StationRecord
{
    std::vector<STAGE_STATE> preparedIn;
    float startedAt = -1.0f;
    // The oven and the box stay in WAIT when started, so starts are counted, not read off the state.
    int starts = 0;
};

template <class Unit>
class StationProbe : public Unit
{
public:
    StationRecord record;

    void BeforeStartInit() override
    {
        record.preparedIn.push_back(game::StageManager::Instance->State);
        Unit::BeforeStartInit();
    }
    void ChangeStart() override
    {
        record.startedAt = this->Time().fixedTime;
        ++record.starts;
        Unit::ChangeStart();
    }
};

// The tables and the progress record read and write a store of the test's own.
std::shared_ptr<engine::MemoryPreferenceStore> InstallStore()
{
    auto store = std::make_shared<engine::MemoryPreferenceStore>();
    game::SaveDataManager::Install(store);
    return store;
}

struct StageFixture : ::testing::Test
{
    engine::World world;
    engine::Scene& scene = world.ActiveScene();
    engine::Camera& camera = scene.CreateObject("Main Camera").AddComponent<engine::Camera>();
    std::shared_ptr<engine::MemoryPreferenceStore> store = InstallStore();
    game::TableDataManager& tables = scene.CreateObject("Tables").AddComponent<game::TableDataManager>();
    game::HumanManager& humans = scene.CreateObject("Humans").AddComponent<game::HumanManager>();
    game::AcquiredDataManager& acquired =
        scene.CreateObject("Acquired").AddComponent<game::AcquiredDataManager>();
    game::GameStateManager& gameState =
        scene.CreateObject("GameState").AddComponent<game::GameStateManager>();
    game::StageManager& stage = scene.CreateObject("StageManager").AddComponent<game::StageManager>();
    std::vector<game::BaseUnit*> units;
    std::vector<StationRecord*> records;
    std::shared_ptr<engine::Material> upper = std::make_shared<engine::Material>("DoughUpper");
    std::shared_ptr<engine::Material> lower = std::make_shared<engine::Material>("DoughLower");
    std::shared_ptr<engine::Material> filling = std::make_shared<engine::Material>("Filling");
    std::shared_ptr<game::MacaronData> recipe = std::make_shared<game::MacaronData>();

    template <class Unit>
    void AddUnit(const Vector3& _position, const Vector3& _euler, float _fov)
    {
        StationProbe<Unit>& unit = scene.CreateObject(typeid(Unit).name()).AddComponent<StationProbe<Unit>>();
        unit.SetViewpoint(_position, _euler, _fov);
        units.push_back(&unit);
        records.push_back(&unit.record);
    }

    void SetUp() override
    {
        AddUnit<game::OrderUnit>({0.0f, 5.0f, -10.0f}, {10.0f, 0.0f, 0.0f}, 60.0f);
        AddUnit<game::MakeColorUnit>({10.0f, 5.0f, 0.0f}, {30.0f, 90.0f, 0.0f}, 50.0f);
        AddUnit<game::SqueezeDougUnit>({10.0f, 6.0f, 5.0f}, {40.0f, 45.0f, 0.0f}, 55.0f);
        AddUnit<game::OvenInUnit>({0.0f, 4.0f, 10.0f}, {5.0f, 180.0f, 0.0f}, 70.0f);
        AddUnit<game::ChooseFruitUnit>({-10.0f, 5.0f, 0.0f}, {35.0f, 270.0f, 0.0f}, 45.0f);
        AddUnit<game::SqueezeFllingUnit>({-10.0f, 6.0f, 5.0f}, {40.0f, 300.0f, 0.0f}, 55.0f);
        AddUnit<game::BoxMacaronUnit>({-5.0f, 5.0f, -5.0f}, {20.0f, 350.0f, 0.0f}, 65.0f);
        std::vector<engine::Ref<game::BaseUnit>> list(units.begin(), units.end());
        stage.SetUnitList(list);
        stage.SetMainCamera(&camera);
        stage.SetMaterials(upper, lower, filling);
        recipe->Name = "Strawberry Blush";
        tables.SetRecipeList({recipe});

        // Plain customers: the stage only cares when one stands at the counter.
        engine::SceneObject& holder = scene.CreateObject("CustomerTemplates");
        holder.SetActive(false);
        const customer_test::ControllerPtr walk = customer_test::MakeWalkController("Walk");
        tables.SetHumanList(customer_test::MakeTemplates(scene, holder, "Customer", 6, false, walk));
        tables.SetRepaymentEventHumanBaseList(
            customer_test::MakeTemplates(scene, holder, "Partner", 2, true, walk));
        humans.SetDefaultAnimatorController(walk);
        humans.SetResultAnimatorControllerList({walk, walk, walk, walk});
    }

    const StationRecord& RecordOf(const game::BaseUnit& _unit) const
    {
        const auto found = std::find(units.begin(), units.end(), &_unit);
        return *records[static_cast<std::size_t>(found - units.begin())];
    }

    // Runs frames until the unit has been started; checks every frame that it never starts
    // before the camera stands at its viewpoint. Returns the frames it took.
    int RunUntilStarted(game::BaseUnit& _unit, int _limit = 600)
    {
        const StationRecord& record = RecordOf(_unit);
        const int startsBefore = record.starts;
        for (int frame = 1; frame <= _limit; ++frame)
        {
            world.Frame();
            if (record.starts > startsBefore)
            {
                const engine::Transform& view = camera.GetTransform();
                EXPECT_EQ(view.Position(), _unit.CameraPos());
                EXPECT_TRUE(engine::Quaternion::Approximately(
                    view.Rotation(), engine::Quaternion::Euler(_unit.CameraRotaion())));
                EXPECT_NEAR(camera.FieldOfView(), _unit.FieldofView(), 0.01f);
                EXPECT_EQ(stage.CameraTurnState, game::CAMERA_TURN_STATE::NONE);
                return frame;
            }
        }
        ADD_FAILURE() << "the unit never started";
        return -1;
    }

    // Physics steps from now until the unit is started.
    int StepsUntilStarted(game::BaseUnit& _unit, const StationRecord& _record)
    {
        const float began = world.Time().fixedTime;
        RunUntilStarted(_unit);
        return static_cast<int>(std::lround((_record.startedAt - began) / world.Time().fixedDeltaTime));
    }
};

TEST_F(StageFixture, WholeOrderRunsThroughEveryStationAndTheNextOrderFollows)
{
    world.Frame();  // GameStateManager places the customer; StageManager sets up the order
    EXPECT_EQ(stage.State, STAGE_STATE::TAKE_ORDER);
    EXPECT_EQ(stage.OrderData(), recipe);
    EXPECT_EQ(camera.GetTransform().Position(), units[0]->CameraPos()) << "placed at once at the counter";
    RunUntilStarted(*units[0]);

    struct Step
    {
        Transition transition;
        STAGE_STATE state;
        int unit;
    };
    const Step steps[] = {
        {[](game::StageManager& _stage) { _stage.NextMakeColor(); }, STAGE_STATE::MAKE_COLOR, 1},
        {[](game::StageManager& _stage) { _stage.NextSqueezeDough(); }, STAGE_STATE::SQUEEZE_DOUGH, 2},
        {[](game::StageManager& _stage) { _stage.NextOvenIn(); }, STAGE_STATE::OVEN_IN, 3},
        {[](game::StageManager& _stage) { _stage.NextChooseMaterial(); }, STAGE_STATE::CHOOSE_FRUIT, 4},
        {[](game::StageManager& _stage) { _stage.NextSqueezeFilling(); }, STAGE_STATE::SQUEEZE_FILLING, 5},
        {[](game::StageManager& _stage) { _stage.NextMacaronInBox(); }, STAGE_STATE::BOX_MACARON, 6},
        {[](game::StageManager& _stage) { _stage.NextResult(); }, STAGE_STATE::RESULT, 0},
    };
    for (const Step& step : steps)
    {
        SCOPED_TRACE(static_cast<int>(step.state));
        units[static_cast<std::size_t>(step.unit)]->Init();
        step.transition(stage);
        EXPECT_EQ(stage.State, step.state);
        EXPECT_EQ(stage.CameraTurnState, game::CAMERA_TURN_STATE::RETURN_FIRLD_OF_VIEW);
        RunUntilStarted(*units[static_cast<std::size_t>(step.unit)]);
    }
    EXPECT_EQ(stage.GetNowCookingStep(), game::COOKING_STEP::NONE) << "RESULT is the order unit again";

    // A decoration shown out of step with the record is put right by the refresh.
    engine::SceneObject& plainLook = scene.CreateObject("PlainLook");
    game::UpgradeItem& decoration = scene.CreateObject("Decoration").AddComponent<game::UpgradeItem>();
    decoration.SetDefaultObject(&plainLook);
    acquired.SetUpgradeItemList({&decoration});
    plainLook.SetActive(false);
    humans.StartHumanResultAnima(2);
    humans.CurrentHumanExit(false);
    const auto madeBefore = stage.MakingData()->ColorParam;
    stage.RestartInit();
    EXPECT_EQ(stage.State, STAGE_STATE::NEXT_WAIT);
    EXPECT_NE(stage.MakingData()->ColorParam, madeBefore);
    EXPECT_TRUE(plainLook.ActiveSelf()) << "the decorations were refreshed";

    // The customer reacted and was asked to leave when the result was shown; the stage waits while it
    // turns away and the next customer walks in and turns to the counter.
    engine::Ref<game::Human> served = humans.CurrentOrderHuman();
    ASSERT_TRUE(served);
    int frames = 0;
    while (stage.State == STAGE_STATE::NEXT_WAIT && frames < 600)
    {
        world.Frame();
        ++frames;
    }
    EXPECT_EQ(stage.State, STAGE_STATE::INIT);
    EXPECT_EQ(stage.OrderData(), nullptr);
    game::Human* next = humans.CurrentOrderHuman();
    ASSERT_NE(next, nullptr);
    EXPECT_FALSE(served) << "the served customer walked off and was removed before the next one was ready";
    EXPECT_EQ(next->State, game::HUMAN_STATE::ORDER);
    // 0.5 s of waiting, the turn away, 100 frames of walking in and the turn to the counter.
    EXPECT_GT(frames, 30 + 100);
    world.Frame();
    EXPECT_EQ(stage.State, STAGE_STATE::TAKE_ORDER);
    EXPECT_EQ(stage.OrderData(), recipe);
}

TEST_F(StageFixture, OrderSetUpMovesTheStageManagerToTheOrigin)
{
    // Under a parent that is itself away from the origin, so only a move in world space passes.
    engine::SceneObject& shop = scene.CreateObject("Shop");
    shop.GetTransform().SetPosition({3.0f, -2.0f, 7.0f});
    stage.GetTransform().SetParent(&shop.GetTransform());
    stage.GetTransform().SetPosition({4.0f, 1.0f, -6.0f});
    world.Frame();
    ASSERT_EQ(stage.State, STAGE_STATE::TAKE_ORDER);
    EXPECT_EQ(stage.GetTransform().Position(), Vector3::Zero());

    // And again at every later set-up.
    stage.GetTransform().SetPosition({-1.0f, 0.5f, 2.0f});
    stage.State = STAGE_STATE::INIT;
    world.Frame();
    ASSERT_EQ(stage.State, STAGE_STATE::TAKE_ORDER);
    EXPECT_EQ(stage.GetTransform().Position(), Vector3::Zero());
}

TEST_F(StageFixture, TransitionsPrepareTheirUnitBeforeTheStateChangesExceptTheResult)
{
    world.Frame();
    ASSERT_EQ(stage.State, STAGE_STATE::TAKE_ORDER);
    struct Case
    {
        Transition transition;
        std::size_t unit;
        STAGE_STATE seenWhilePreparing, after;
    };
    // Each transition runs from the state the one before it left.
    const Case cases[] = {
        {[](game::StageManager& _stage) { _stage.NextMakeColor(); }, 1, STAGE_STATE::TAKE_ORDER,
         STAGE_STATE::MAKE_COLOR},
        {[](game::StageManager& _stage) { _stage.NextSqueezeDough(); }, 2, STAGE_STATE::MAKE_COLOR,
         STAGE_STATE::SQUEEZE_DOUGH},
        {[](game::StageManager& _stage) { _stage.NextOvenIn(); }, 3, STAGE_STATE::SQUEEZE_DOUGH,
         STAGE_STATE::OVEN_IN},
        {[](game::StageManager& _stage) { _stage.NextChooseMaterial(); }, 4, STAGE_STATE::OVEN_IN,
         STAGE_STATE::CHOOSE_FRUIT},
        {[](game::StageManager& _stage) { _stage.NextSqueezeFilling(); }, 5, STAGE_STATE::CHOOSE_FRUIT,
         STAGE_STATE::SQUEEZE_FILLING},
        {[](game::StageManager& _stage) { _stage.NextMacaronInBox(); }, 6, STAGE_STATE::SQUEEZE_FILLING,
         STAGE_STATE::BOX_MACARON},
        // The order unit prepares for showing the result, so it must already see RESULT.
        {[](game::StageManager& _stage) { _stage.NextResult(); }, 0, STAGE_STATE::RESULT,
         STAGE_STATE::RESULT},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.after));
        for (StationRecord* record : records)
        {
            record->preparedIn.clear();
        }
        c.transition(stage);
        EXPECT_EQ(stage.State, c.after);
        for (std::size_t i = 0; i < records.size(); ++i)
        {
            EXPECT_EQ(records[i]->preparedIn, i == c.unit ? std::vector<STAGE_STATE>{c.seenWhilePreparing}
                                                          : std::vector<STAGE_STATE>{})
                << "unit " << i;
        }
    }
}

// Each camera phase that arrives hands over to the next in the same physics step, so with every target
// already met the unit starts one step after the transition.
TEST_F(StageFixture, CameraPhasesCarryOverWithinOnePhysicsStep)
{
    const float fov = stage.DefaultFieldofView();
    units[0]->SetViewpoint(units[0]->CameraPos(), units[0]->CameraRotaion(), fov);
    camera.SetFieldOfView(fov);
    world.Frame();
    ASSERT_EQ(stage.State, STAGE_STATE::TAKE_ORDER);
    // Placed at the counter by the set-up, with nothing left to change.
    EXPECT_EQ(StepsUntilStarted(*units[0], *records[0]), 1);

    struct Case
    {
        const char* name;
        float cameraFov, unitFov;
        int steps;
    };
    // Field of view moves 1 degree a step, so an offset of 2.5 or 3 degrees takes three steps, in the
    // first phase or the last; the turn between them adds none when its place is already reached.
    const Case cases[] = {
        {"every target met", fov, fov, 1},
        {"field of view returning", fov + 2.5f, fov, 3},
        {"field of view to the unit's own", fov, fov - 3.0f, 3},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        units[1]->SetViewpoint(camera.GetTransform().Position(), units[0]->CameraRotaion(), c.unitFov);
        camera.SetFieldOfView(c.cameraFov);
        units[1]->Init();
        stage.NextMakeColor();
        EXPECT_EQ(StepsUntilStarted(*units[1], *records[1]), c.steps);
    }
}

TEST_F(StageFixture, CookingStepFollowsTheCurrentUnit)
{
    world.Frame();
    const std::pair<Transition, game::COOKING_STEP> cases[] = {
        {[](game::StageManager& _stage) { _stage.NextMakeColor(); }, game::COOKING_STEP::CHANGE_COLOR},
        {[](game::StageManager& _stage) { _stage.NextSqueezeDough(); },
         game::COOKING_STEP::PIPING_MACARON_BATTER},
        {[](game::StageManager& _stage) { _stage.NextOvenIn(); }, game::COOKING_STEP::NONE},
        {[](game::StageManager& _stage) { _stage.NextChooseMaterial(); },
         game::COOKING_STEP::CHOOSE_INFREDIENTS},
        {[](game::StageManager& _stage) { _stage.NextSqueezeFilling(); }, game::COOKING_STEP::PIPING_CREAM},
        {[](game::StageManager& _stage) { _stage.NextMacaronInBox(); }, game::COOKING_STEP::NONE},
    };
    for (const auto& [transition, step] : cases)
    {
        transition(stage);
        EXPECT_EQ(stage.GetNowCookingStep(), step);
    }
}

TEST_F(StageFixture, TurnsEndOnlyWhenTheRemainderIsExact)
{
    // Two stations at one place, a quarter turn apart: only the rotation changes.
    world.Frame();
    RunUntilStarted(*units[0]);
    // Both viewpoints keep the travelling field of view, so every step counted is a turn step.
    const Vector3 place = units[0]->CameraPos();
    const float fov = stage.DefaultFieldofView();
    units[1]->SetViewpoint(place, {10.0f, 90.0f, 0.0f}, fov);
    units[2]->SetViewpoint(place, {10.0f, 0.0f, 0.0f}, fov);
    camera.SetFieldOfView(fov);

    auto turnSteps = [&](Transition _transition, game::BaseUnit& _unit)
    {
        _transition(stage);
        const double began = world.Time().fixedTime;
        // Counted, not read off the state: the colour unit goes on to play within its start.
        const StationRecord& record = RecordOf(_unit);
        const int startsBefore = record.starts;
        for (int frame = 0; frame < 600 && record.starts == startsBefore; ++frame)
        {
            world.Frame();
        }
        EXPECT_GT(record.starts, startsBefore);
        // The unit starts in the step the camera arrives; later steps of that frame do not count.
        return static_cast<int>((record.startedAt - began) / 0.02 + 0.5);
    };
    // A positive remainder passes the yaw test once it is below 0.1 degree: 90 x 0.8^n < 0.1.
    const int forward = turnSteps([](game::StageManager& _stage) { _stage.NextMakeColor(); }, *units[1]);
    EXPECT_GE(forward, 30);
    EXPECT_LE(forward, 34);
    // Turning back, the remainder's yaw is negative and reads just under 360 until the exact match.
    const int back = turnSteps([](game::StageManager& _stage) { _stage.NextSqueezeDough(); }, *units[2]);
    EXPECT_GE(back, 60);
    EXPECT_LE(back, 70);
    EXPECT_EQ(camera.GetTransform().Rotation(), engine::Quaternion::Euler(units[2]->CameraRotaion()));
}

TEST_F(StageFixture, DoughMaterialsTakeTheMixedColours)
{
    world.Frame();
    auto mix = [](int _red, int _blue, int _yellow)
    {
        auto colour = std::make_shared<game::ColorParam>();
        colour->Red = _red;
        colour->Blue = _blue;
        colour->Yellow = _yellow;
        return colour;
    };
    engine::Color expected;

    stage.SetMakingColor(false, mix(2, 0, 1), mix(0, 2, 0));
    stage.NextSqueezeDough();
    ASSERT_TRUE(engine::ColorUtility::TryParseHtmlString("#ff3f3f", expected));
    EXPECT_EQ(lower->GetColor(), expected);
    EXPECT_EQ(upper->GetColor(), expected) << "a one-colour order paints both in the lower colour";

    recipe->IsDifferentColor = true;
    stage.SetMakingColor(true, mix(1, 1, 1), mix(0, 2, 1));
    stage.NextSqueezeDough();
    ASSERT_TRUE(engine::ColorUtility::TryParseHtmlString("#b2b7b3", expected));
    EXPECT_EQ(lower->GetColor(), expected);
    ASSERT_TRUE(engine::ColorUtility::TryParseHtmlString("#40a6b9", expected));
    EXPECT_EQ(upper->GetColor(), expected);
}

TEST_F(StageFixture, UnreadableDoughColourIsReportedAndTheMaterialKeepsItsColour)
{
    engine::ScopedLogCapture capture;
    lower->SetColor(engine::Color::Red());
    EXPECT_FALSE(game::StageManager::PaintMaterial(lower.get(), "#12"));
    EXPECT_TRUE(capture->Contains("Failed Parse Color : #12"));
    EXPECT_EQ(lower->GetColor(), engine::Color::Red());

    world.Frame();
    auto outOfRange = std::make_shared<game::ColorParam>();
    outOfRange->Red = 3;
    stage.SetMakingColor(false, outOfRange, outOfRange);
    stage.NextSqueezeDough();
    EXPECT_EQ(lower->GetColor(), engine::Color::Red());
    EXPECT_EQ(capture->Lines(engine::LogLevel::ERROR).size(), 2u);
}

TEST_F(StageFixture, FillingColourSubtractsEveryPieceAndBottomsOutAt64)
{
    struct Case
    {
        std::vector<std::pair<game::FRUIT_TYPE, int>> fruit;
        int red, green, blue;
    };
    const Case cases[] = {
        {{{game::FRUIT_TYPE::STRAWBERRY, 2}, {game::FRUIT_TYPE::LEMON, 1}}, 245, 189, 159},
        {{{game::FRUIT_TYPE::CHOCO, 6}}, 111, 64, 64},
        {{}, 255, 255, 255},
        {{{game::FRUIT_TYPE::CHERRY, 0}}, 255, 255, 255},
    };
    for (const Case& c : cases)
    {
        auto list = std::make_shared<std::vector<game::FillingMaterial>>();
        for (const auto& [type, count] : c.fruit)
        {
            game::FillingMaterial material;
            material.Type = type;
            material.Count = count;
            list->push_back(material);
        }
        stage.SetMakingMaterialList(list);
        stage.SetFillingColor();
        const engine::Color expected(static_cast<float>(c.red) / 255.0f, static_cast<float>(c.green) / 255.0f,
                                     static_cast<float>(c.blue) / 255.0f, 1.0f);
        EXPECT_EQ(filling->GetColor(), expected) << c.red << "," << c.green << "," << c.blue;
    }
}

TEST_F(StageFixture, RepaymentExitWaitsForTheNextCustomerWithoutCooking)
{
    world.Frame();
    stage.RepaymentPartnerExit();
    EXPECT_EQ(stage.State, STAGE_STATE::NEXT_WAIT);
    ASSERT_NE(humans.CurrentOrderHuman(), nullptr);
    EXPECT_EQ(humans.CurrentOrderHuman()->State, game::HUMAN_STATE::TURN_ORDER_AFTER);
    world.Frame();
    EXPECT_EQ(stage.State, STAGE_STATE::NEXT_WAIT)
        << "the leaving partner is not taken for the next customer";
}

TEST_F(StageFixture, GameStateManagerSetsTheFrameRateAndPlacesTheFirstCustomer)
{
    world.SetTargetFrameRate(30);
    world.Frame();
    EXPECT_EQ(world.TargetFrameRate(), 60);
    EXPECT_EQ(gameState.State, game::GAME_STATE::TITLE);
    EXPECT_TRUE(humans.IsCurrentHumanOrder());
    gameState.ResetNowStage();
    EXPECT_EQ(gameState.State, game::GAME_STATE::INIT);
}

}  // namespace
