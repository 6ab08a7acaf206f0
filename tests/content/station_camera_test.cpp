// Every camera trip that play can take between the authored viewpoints ends, and in a bounded number
// of physics steps: forwards through the stations, back from the result to the counter, and the
// reverse trips of the back offers (dough -> colour, fruit -> dough, filling -> fruit).
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

#include "content/main_scene.h"
#include "content/station_layout.h"
#include "engine/core/log_sinks.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "game/cooking/base_unit.h"
#include "game/flow/stage_manager.h"

namespace
{

using content::StationLayout;
using game::STAGE_STATE;
using STATION = StationLayout::STATION;

// A station that only notes the physics step at which the camera arrived and started it.
class ArrivalProbe : public game::BaseUnit
{
public:
    int startedAtStep = -1;
    int* stepCounter = nullptr;
    void ChangeStart() override
    {
        BaseUnit::ChangeStart();
        startedAtStep = *stepCounter;
    }
};

// Counts the physics steps of the trip in progress.
class StepCounter : public engine::Behaviour
{
public:
    int steps = 0;
    void FixedUpdate() override { ++steps; }
};

struct CameraWorld
{
    engine::ScopedLogCapture capture;
    engine::World world{std::make_unique<engine::ManualClock>()};
    engine::Camera* camera = nullptr;
    game::StageManager* stage = nullptr;
    StepCounter* counter = nullptr;
    std::array<ArrivalProbe*, game::StageManager::UNIT_COUNT> units{};

    CameraWorld()
    {
        engine::Scene& scene = world.ActiveScene();
        counter = &scene.CreateObject("Steps").AddComponent<StepCounter>();
        engine::SceneObject& cameraObject = scene.CreateObject("Main Camera");
        cameraObject.SetTag(std::string(engine::Camera::MAIN_CAMERA_TAG));
        camera = &cameraObject.AddComponent<engine::Camera>();
        std::vector<engine::Ref<game::BaseUnit>> list;
        for (int index = 0; index < game::StageManager::UNIT_COUNT; ++index)
        {
            ArrivalProbe& probe =
                scene.CreateObject("Unit " + std::to_string(index)).AddComponent<ArrivalProbe>();
            probe.stepCounter = &counter->steps;
            units[static_cast<std::size_t>(index)] = &probe;
            list.emplace_back(probe);
        }
        // The viewpoints as the main scene authors them: the counter, then the six kitchen stations.
        units[0]->SetViewpoint(content::MainScene::ORDER_CAMERA_POSITION,
                               content::MainScene::ORDER_CAMERA_EULER,
                               content::MainScene::ORDER_FIELD_OF_VIEW);
        for (int station = 0; station < StationLayout::KITCHEN_STATION_COUNT; ++station)
        {
            const auto where = static_cast<STATION>(station);
            units[static_cast<std::size_t>(station + 1)]->SetViewpoint(StationLayout::ViewPosition(where),
                                                                       StationLayout::VIEW_EULER,
                                                                       StationLayout::VIEW_FIELD_OF_VIEW);
        }
        stage = &scene.CreateObject("StageManager").AddComponent<game::StageManager>();
        stage->SetMainCamera(engine::Ref<engine::Camera>(*camera));
        stage->SetUnitList(std::move(list));
        world.Frame();
    }

    // Puts the camera where a station's trip ended and the stage in that station's state.
    void SettleAt(int _unit, STAGE_STATE _state)
    {
        const game::BaseUnit& unit = *units[static_cast<std::size_t>(_unit)];
        camera->GetTransform().SetPosition(unit.CameraPos());
        camera->GetTransform().SetEulerAngles(unit.CameraRotaion());
        camera->SetFieldOfView(unit.FieldofView());
        stage->State = _state;
        stage->CameraTurnState = game::CAMERA_TURN_STATE::NONE;
    }
};

TEST(StationCamera, EveryTripPlayCanTakeEndsAtItsStation)
{
    struct Trip
    {
        const char* name;
        int from;
        STAGE_STATE fromState;
        void (*start)(game::StageManager&);
        int to;
    };
    const Trip trips[] = {
        {"order -> colour", 0, STAGE_STATE::TAKE_ORDER, [](game::StageManager& _s) { _s.NextMakeColor(); },
         1},
        {"colour -> dough", 1, STAGE_STATE::MAKE_COLOR, [](game::StageManager& _s) { _s.NextSqueezeDough(); },
         2},
        {"dough -> oven", 2, STAGE_STATE::SQUEEZE_DOUGH, [](game::StageManager& _s) { _s.NextOvenIn(); }, 3},
        {"oven -> fruit", 3, STAGE_STATE::OVEN_IN, [](game::StageManager& _s) { _s.NextChooseMaterial(); },
         4},
        {"fruit -> filling", 4, STAGE_STATE::CHOOSE_FRUIT,
         [](game::StageManager& _s) { _s.NextSqueezeFilling(); }, 5},
        {"filling -> box", 5, STAGE_STATE::SQUEEZE_FILLING,
         [](game::StageManager& _s) { _s.NextMacaronInBox(); }, 6},
        {"box -> order", 6, STAGE_STATE::BOX_MACARON, [](game::StageManager& _s) { _s.NextResult(); }, 0},
        {"back: dough -> colour", 2, STAGE_STATE::SQUEEZE_DOUGH,
         [](game::StageManager& _s) { _s.NextMakeColor(); }, 1},
        {"back: fruit -> dough", 4, STAGE_STATE::CHOOSE_FRUIT,
         [](game::StageManager& _s) { _s.NextSqueezeDough(); }, 2},
        {"back: filling -> fruit", 5, STAGE_STATE::SQUEEZE_FILLING,
         [](game::StageManager& _s) { _s.NextChooseMaterial(); }, 4},
    };
    // Ten seconds of physics steps is far more than any trip needs.
    constexpr int STEP_LIMIT = 500;
    for (const Trip& trip : trips)
    {
        SCOPED_TRACE(trip.name);
        CameraWorld shop;
        shop.SettleAt(trip.from, trip.fromState);
        ArrivalProbe& target = *shop.units[static_cast<std::size_t>(trip.to)];
        shop.counter->steps = 0;
        trip.start(*shop.stage);
        while (target.startedAtStep < 0 && shop.counter->steps < STEP_LIMIT)
        {
            shop.world.Frame();
        }
        ASSERT_GE(target.startedAtStep, 0) << "the camera never arrived";
        EXPECT_LT(target.startedAtStep, STEP_LIMIT);
        // It stands exactly on the station's viewpoint.
        EXPECT_EQ(shop.camera->GetTransform().Position(), target.CameraPos());
        EXPECT_EQ(shop.stage->CameraTurnState, game::CAMERA_TURN_STATE::NONE);
        RecordProperty(std::string(trip.name), target.startedAtStep);
    }
}

}  // namespace
