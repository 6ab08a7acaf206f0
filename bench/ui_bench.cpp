// Pointer hit-test over a canvas of 200 images in nested panels: ns per RaycastAll, and ns per routed
// pointer event (a down and an up through the event system, handled by a button).
//
//   cmake --preset release && cmake --build --preset release --target engine_bench
//   build/release/bench/engine_bench --benchmark_filter=BM_Ui
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/panel_group.h"
#include "engine/ui/rect_transform.h"

namespace
{

constexpr int PANELS = 20;
constexpr int ROWS_PER_PANEL = 3;
constexpr int ICONS_PER_ROW = 2;
// Each panel: its own image, three row images, two icons per row = 10 images; 20 panels = 200.
constexpr int IMAGE_COUNT = PANELS * (1 + ROWS_PER_PANEL * (1 + ICONS_PER_ROW));

engine::Image& AddImage(engine::Scene& _scene, engine::SceneObject& _parent, const std::string& _name,
                        engine::Vector2 _position, engine::Vector2 _size)
{
    engine::SceneObject& object = _scene.CreateObject(_name, &_parent);
    engine::Image& image = object.AddComponent<engine::Image>();
    engine::RectTransform& rect = *image.GetRectTransform();
    rect.SetAnchorMin(engine::Vector2(0.0f, 0.0f));
    rect.SetAnchorMax(engine::Vector2(0.0f, 0.0f));
    rect.SetPivot(engine::Vector2(0.0f, 0.0f));
    rect.SetAnchoredPosition(_position);
    rect.SetSizeDelta(_size);
    return image;
}

// A 4 x 5 grid of panels over the reference screen; every panel is a group with rows of icons.
void BuildCanvas(engine::World& _world)
{
    engine::Scene& scene = _world.ActiveScene();
    engine::SceneObject& root = scene.CreateObject("Canvas");
    root.AddComponent<engine::Canvas>();
    root.AddComponent<engine::CanvasScaler>();
    for (int p = 0; p < PANELS; ++p)
    {
        const engine::Vector2 corner(static_cast<float>(p % 4) * 270.0f, static_cast<float>(p / 4) * 384.0f);
        engine::Image& panel = AddImage(scene, root, "Panel" + std::to_string(p), corner, {260.0f, 374.0f});
        panel.GetSceneObject().AddComponent<engine::PanelGroup>();
        for (int r = 0; r < ROWS_PER_PANEL; ++r)
        {
            engine::Image& row = AddImage(scene, panel.GetSceneObject(), "Row" + std::to_string(r),
                                          {5.0f, 5.0f + static_cast<float>(r) * 120.0f}, {250.0f, 110.0f});
            for (int i = 0; i < ICONS_PER_ROW; ++i)
            {
                engine::Image& icon =
                    AddImage(scene, row.GetSceneObject(), "Icon" + std::to_string(i),
                             {5.0f + static_cast<float>(i) * 125.0f, 5.0f}, {115.0f, 100.0f});
                icon.GetSceneObject().AddComponent<engine::Button>();
            }
        }
    }
}

// A point on an icon of a middle panel: the hit list holds the icon, its row, its panel.
const engine::Vector2 PROBE_POINT(270.0f * 1 + 5.0f + 5.0f + 50.0f,
                                  384.0f * 2 + 5.0f + 120.0f + 5.0f + 50.0f);

void BM_UiRaycastAll200(benchmark::State& _state)
{
    engine::World world;
    BuildCanvas(world);
    world.RunFrames(2);
    engine::EventSystem& events = engine::EventSystem::For(world);
    std::size_t hits = 0;
    for (auto _ : _state)
    {
        const auto& found = events.RaycastAll(PROBE_POINT);
        hits = found.size();
        benchmark::DoNotOptimize(found.data());
    }
    if (hits != 3)
    {
        _state.SkipWithError("the probe point should hit an icon, its row and its panel");
    }
    _state.counters["images"] = IMAGE_COUNT;
    _state.counters["ns_per_hit_test"] = benchmark::Counter(
        static_cast<double>(_state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_UiRoutePointerEvent200(benchmark::State& _state)
{
    engine::World world;
    BuildCanvas(world);
    engine::EventSystem& events = engine::EventSystem::For(world);
    world.RunFrames(2);
    for (auto _ : _state)
    {
        // Each event is one hit test plus handler lookup and dispatch.
        events.PointerDown(0, PROBE_POINT);
        events.ProcessInput(world);
        events.PointerUp(0, PROBE_POINT);
        events.ProcessInput(world);
    }
    _state.counters["ns_per_event"] =
        benchmark::Counter(static_cast<double>(_state.iterations()) * 2.0,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

}  // namespace

BENCHMARK(BM_UiRaycastAll200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UiRoutePointerEvent200)->Unit(benchmark::kMicrosecond);
