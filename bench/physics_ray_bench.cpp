// Cost of one ray query against a field of static boxes (a grid, 2 units apart), each ray cast straight
// down onto a different box. The time column is µs per Raycast.
//   colliders:N  how many boxes the scene holds (10, 100, 1000);
//   moved:0      nothing changes between queries (a pointer ray every frame over a still shop);
//   moved:1      one box is nudged before every query, so there is always something to mirror;
//   moved:2      one box's parent is nudged: the box moves without its own transform changing.
//
//   cmake --preset release && cmake --build --preset release --target engine_bench
//   build/release/bench/engine_bench --benchmark_filter=Ray
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"

namespace
{

constexpr float SPACING = 2.0f;

void BM_Raycast(benchmark::State& _state)
{
    const int count = static_cast<int>(_state.range(0));
    const int mode = static_cast<int>(_state.range(1));
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));

    engine::World world;
    engine::PhysicsWorld& physics = engine::PhysicsWorld::For(world);
    engine::Scene& scene = world.ActiveScene();
    engine::SceneObject& shelf = scene.CreateObject("Shelf");
    std::vector<engine::Vector3> centres;
    std::vector<engine::Transform*> boxes;
    for (int i = 0; i < count; ++i)
    {
        const engine::Vector3 centre{SPACING * static_cast<float>(i % side), 0.0f,
                                     SPACING * static_cast<float>(i / side)};
        // The first box hangs under the shelf so moving the shelf moves it.
        engine::SceneObject& box = scene.CreateObject("Box", i == 0 ? &shelf : nullptr);
        box.GetTransform().SetPosition(centre);
        box.AddComponent<engine::BoxCollider>();
        centres.push_back(centre);
        boxes.push_back(&box.GetTransform());
    }
    physics.PhysicsStep(world, 0.02f);

    std::size_t next = 0;
    long long iteration = 0;
    long long hits = 0;
    for (auto _ : _state)
    {
        // A wobble far smaller than the gap between boxes, so every ray still finds its box.
        const float wobble = 0.01f * static_cast<float>(iteration & 7);
        if (mode == 1)
        {
            boxes[0]->SetPosition(centres[0] + engine::Vector3(wobble, 0.0f, 0.0f));
        }
        else if (mode == 2)
        {
            shelf.GetTransform().SetPosition({wobble, 0.0f, 0.0f});
        }
        const engine::Vector3& target = centres[next];
        const auto hit = physics.Raycast(engine::Ray(target + engine::Vector3(0.0f, 5.0f, 0.0f), {0, -1, 0}));
        hits += hit.has_value() ? 1 : 0;
        benchmark::DoNotOptimize(hit);
        next = (next + 1) % centres.size();
        ++iteration;
    }
    _state.counters["hit_rate"] = static_cast<double>(hits) / static_cast<double>(_state.iterations());
}

}  // namespace

BENCHMARK(BM_Raycast)
    ->ArgNames({"colliders", "moved"})
    ->ArgsProduct({{10, 100, 1000}, {0, 1, 2}})
    ->Unit(benchmark::kMicrosecond);
