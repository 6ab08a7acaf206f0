// The headless logic of one frame at the fruit step: the real main scene, headless, played through the
// input driver as the fruit station tests play it. Nine fruit are let go over the pot, the tenth
// completes the order and all ten fall to the pot's bottom while a finger keeps dragging across the
// table. Each such frame is timed on its own (the staging between rounds is not); the median and the
// 99th percentile per frame are reported as counters, beside the mean Google Benchmark prints.
//
//   cmake --preset release && cmake --build --preset release --target fruit_step_bench
//   taskset -c 1-10 build/release/bench/fruit_step_bench
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "content/fruit_station.h"
#include "content/logo_scene.h"
#include "content/main_scene.h"
#include "content/shop_screens.h"
#include "engine/core/clock.h"
#include "engine/core/log_sinks.h"
#include "engine/core/world.h"
#include "engine/platform/memory_preference_store.h"
#include "game/cooking/choose_fruit_unit.h"
#include "game/cooking/fruit.h"
#include "game/cooking/order_ui.h"
#include "game/flow/stage_manager.h"
#include "game/foundation/string_define.h"
#include "game/input/world_input_driver.h"
#include "game/progress/authored_data.h"
#include "game/progress/save_data_manager.h"
#include "sdk/ads/local_ad_network.h"

namespace
{

using engine::Vector2;
using game::FRUIT_TYPE;

// 2 strawberries and a lemon: wrong fruit let go over the pot wait there without ending the step.
constexpr int BERRY_LEMON_TWIST = 21;
constexpr int FALLING = 10;

class FruitStep
{
public:
    FruitStep() : m_Data(game::AuthoredData::Load(MACARON_BENCH_ASSETS_DIR))
    {
        m_World.GetScreen().SetSize(720, 1280);
        game::SaveDataManager::Install(m_Store);
        sdk::LocalAdNetwork::For(m_World).Settings().initializeDelay = 0.2;
        content::LogoScene::Register(m_World, content::LogoScene::Config{});
        content::MainScene::Register(m_World, m_Data, false);
        m_World.LoadSceneImmediately(game::StringDefine::SCENE_NAME_LOGO);
    }
    ~FruitStep() { game::SaveDataManager::DestroyInstance(); }
    FruitStep(const FruitStep&) = delete;
    FruitStep& operator=(const FruitStep&) = delete;

    // Takes the order, stands in for the earlier stations and lets go nine fruit over the pot and then
    // the lemon that completes the order, so ten fall; a finger is then pressed on the box. False when
    // the game did not get there.
    // Later rounds wait for the hand-over to the cream station and go back to the fruit step from there.
    bool Stage()
    {
        if (m_Rounds++ == 0)
        {
            if (!RunUntil(
                    []
                    { return game::OrderUI::Instance != nullptr && game::OrderUI::Instance->IsShown(); }) ||
                !m_Driver.ClickUI(content::ShopScreens::ORDER_OK_BUTTON).Found())
            {
                return false;
            }
        }
        else if (!RunUntil(
                     []
                     { return game::StageManager::Instance->State == game::STAGE_STATE::SQUEEZE_FILLING; }))
        {
            return false;
        }
        game::StageManager& stage = *game::StageManager::Instance;
        stage.SetOrderData(m_Data.Recipes[BERRY_LEMON_TWIST]);
        const game::MacaronData& order = *stage.OrderData();
        stage.SetMakingColor(!order.IsDifferentColor, std::make_shared<game::ColorParam>(*order.ColorParam),
                             std::make_shared<game::ColorParam>(*order.UpperColorParam));
        stage.SetMakingSqueezeDoughSize(std::make_shared<std::vector<float>>(*order.DoughSizeList));
        stage.NextChooseMaterial();
        if (!RunUntil([] { return Unit() != nullptr && Unit()->UnitState == game::UNIT_STATE::PLAY; }))
        {
            return false;
        }
        const Vector2 pot =
            ObjectPoint(std::string(content::FruitStation::POT) + "/" + content::FruitStation::POT_TRIGGER);
        for (int i = 0; i < FALLING - 3; ++i)
        {
            Drop(i % 2 == 0 ? FRUIT_TYPE::CHOCO : FRUIT_TYPE::ORANGE, pot);
        }
        Drop(FRUIT_TYPE::STRAWBERRY, pot);
        Drop(FRUIT_TYPE::STRAWBERRY, pot);
        Drop(FRUIT_TYPE::LEMON, pot);
        m_From = BoxPoint(FRUIT_TYPE::CHERRY);
        m_To = pot + Vector2(-60.0f, -300.0f);
        return Falling() == FALLING && m_Driver.Press(game::InputDriver::Mouse(), m_From).has_value();
    }

    // Fruit on their way to the pot's bottom.
    static int Falling()
    {
        if (Unit() == nullptr)
        {
            return 0;
        }
        int falling = 0;
        for (const engine::Ref<game::Fruit>& fruit : Unit()->ChooseList())
        {
            falling += fruit && fruit->State() == game::FRUIT_STATE::FALL && !fruit->IsBottomToPot ? 1 : 0;
        }
        return falling;
    }

    // One frame with the finger a step further along its way.
    void Frame(int _index)
    {
        const float along = static_cast<float>(_index % 40) / 40.0f;
        m_Driver.Move(game::InputDriver::Mouse(), m_From + (m_To - m_From) * along);
        m_Driver.Step();
    }

    // Lets the finger go.
    void Finish()
    {
        m_Driver.Release(game::InputDriver::Mouse(), m_From);
        m_Driver.Step();
    }

private:
    static game::ChooseFruitUnit* Unit() { return game::ChooseFruitUnit::Instance; }

    bool RunUntil(const auto& _done, int _limit = 6000)
    {
        for (int frame = 0; frame < _limit && !_done(); ++frame)
        {
            m_Driver.Step();
        }
        return _done();
    }
    Vector2 ObjectPoint(const std::string& _name) const { return m_Driver.FindObject(_name).Position; }
    Vector2 BoxPoint(FRUIT_TYPE _type) const
    {
        return ObjectPoint(std::string(content::FruitStation::BOX) + "/" +
                           content::FruitStation::FruitName(static_cast<int>(_type)));
    }
    void Drop(FRUIT_TYPE _type, Vector2 _pot) { m_Driver.Drag(BoxPoint(_type), _pot, 4); }

    engine::ScopedLogCapture m_Capture;
    game::AuthoredData m_Data;
    engine::ManualClock* m_Clock = new engine::ManualClock();
    engine::World m_World{std::unique_ptr<engine::Clock>(m_Clock)};
    std::shared_ptr<engine::MemoryPreferenceStore> m_Store =
        std::make_shared<engine::MemoryPreferenceStore>();
    game::WorldInputDriver m_Driver{m_World};
    Vector2 m_From;
    Vector2 m_To;
    int m_Rounds = 0;
};

void FruitStepFrame(benchmark::State& _state)
{
    std::vector<double> frames;
    frames.reserve(static_cast<std::size_t>(_state.max_iterations));
    std::unique_ptr<FruitStep> step;
    bool staged = false;
    int index = 0;
    for (auto _ : _state)
    {
        // Staging is untimed: a new round on the same shop, or a new shop if that one could not stage.
        while (!staged || FruitStep::Falling() < FALLING)
        {
            if (staged)
            {
                step->Finish();
            }
            if (step == nullptr || !(staged = step->Stage()))
            {
                step = std::make_unique<FruitStep>();
                staged = step->Stage();
                if (!staged)
                {
                    _state.SkipWithError("the fruit step could not be staged");
                    return;
                }
            }
        }
        const auto start = std::chrono::steady_clock::now();
        step->Frame(index++);
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        _state.SetIterationTime(took.count());
        frames.push_back(took.count());
    }
    std::sort(frames.begin(), frames.end());
    if (!frames.empty())
    {
        _state.counters["median_us"] = frames[frames.size() / 2] * 1e6;
        _state.counters["p99_us"] = frames[frames.size() * 99 / 100] * 1e6;
    }
}

}  // namespace

BENCHMARK(FruitStepFrame)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(2000);

BENCHMARK_MAIN();
