// Cost of one physics step with 30 bodies and 2 triggers: 20 dynamic balls in a walled tray and 10
// kinematic balls. Each iteration is one PhysicsStep of 0.02 s plus its DispatchPhysicsEvents; the
// time column is µs per step.
//   busy:1  the 10 kinematic balls are dragged in circles through the pile and the two trigger boxes,
//           so everything stays awake, touching, and entering and leaving triggers;
//   busy:0  nothing is dragged and the pile has fallen asleep (the fruit box between drags).
//
//   cmake --preset release && cmake --build --preset release --target engine_bench
//   build/release/bench/engine_bench --benchmark_filter=BM_PhysicsStep
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"

namespace
{

constexpr float STEP = 0.02f;
constexpr int DYNAMIC_BALLS = 20;
constexpr int DRAGGED_BALLS = 10;

class CountsTriggers : public engine::Behaviour
{
public:
    void OnTriggerEnter(engine::Collider&) override { ++events; }
    void OnTriggerExit(engine::Collider&) override { ++events; }
    long long events = 0;
};

engine::SceneObject& StaticBox(engine::Scene& _scene, const engine::Vector3& _position,
                               const engine::Vector3& _size, bool _trigger)
{
    engine::SceneObject& object = _scene.CreateObject("Box");
    object.GetTransform().SetPosition(_position);
    object.AddComponent<engine::BoxCollider>(_size).SetIsTrigger(_trigger);
    return object;
}

void BM_PhysicsStep(benchmark::State& _state)
{
    engine::World world;
    engine::PhysicsWorld& physics = engine::PhysicsWorld::For(world);
    engine::Scene& scene = world.ActiveScene();

    StaticBox(scene, {0, -0.5f, 0}, {8, 1, 8}, false);
    StaticBox(scene, {-4.5f, 1, 0}, {1, 3, 8}, false);
    StaticBox(scene, {4.5f, 1, 0}, {1, 3, 8}, false);
    StaticBox(scene, {0, 1, -4.5f}, {8, 3, 1}, false);
    StaticBox(scene, {0, 1, 4.5f}, {8, 3, 1}, false);
    auto& potEvents = StaticBox(scene, {-2, 0.5f, 0}, {1.5f, 1, 1.5f}, true).AddComponent<CountsTriggers>();
    auto& boxEvents = StaticBox(scene, {2, 0.5f, 0}, {1.5f, 1, 1.5f}, true).AddComponent<CountsTriggers>();

    for (int i = 0; i < DYNAMIC_BALLS; ++i)
    {
        engine::SceneObject& ball = scene.CreateObject("Fruit");
        ball.GetTransform().SetPosition({-3.0f + 1.5f * static_cast<float>(i % 5),
                                         0.5f + 1.1f * static_cast<float>(i / 5), 0.3f * (i % 3)});
        ball.AddComponent<engine::SphereCollider>(0.3f);
        ball.AddComponent<engine::Rigidbody>();
    }
    std::vector<engine::Transform*> dragged;
    for (int i = 0; i < DRAGGED_BALLS; ++i)
    {
        engine::SceneObject& ball = scene.CreateObject("Dragged");
        ball.AddComponent<engine::SphereCollider>(0.3f);
        ball.AddComponent<engine::Rigidbody>().SetIsKinematic(true);
        dragged.push_back(&ball.GetTransform());
    }

    long long step = 0;
    auto drag = [&]
    {
        for (int i = 0; i < DRAGGED_BALLS; ++i)
        {
            const float angle = 0.05f * static_cast<float>(step) + 0.628f * static_cast<float>(i);
            const float radius = 1.0f + 0.25f * static_cast<float>(i % 4);
            dragged[static_cast<std::size_t>(i)]->SetPosition(
                {radius * std::cos(angle), 0.4f, radius * std::sin(angle)});
        }
        ++step;
    };
    const bool busy = _state.range(0) != 0;
    // Warm up: busy reaches its steady churn, settled falls asleep; every buffer reaches its size.
    for (int i = 0; i < (busy ? 200 : 600); ++i)
    {
        if (busy)
        {
            drag();
        }
        physics.PhysicsStep(world, STEP);
        physics.DispatchPhysicsEvents(world);
    }

    const long long eventsBefore = potEvents.events + boxEvents.events;
    for (auto _ : _state)
    {
        if (busy)
        {
            drag();
        }
        physics.PhysicsStep(world, STEP);
        physics.DispatchPhysicsEvents(world);
    }
    _state.SetLabel(busy ? "busy" : "settled");
    _state.counters["trigger_events_per_step"] =
        static_cast<double>(potEvents.events + boxEvents.events - eventsBefore) /
        static_cast<double>(_state.iterations());
}

}  // namespace

BENCHMARK(BM_PhysicsStep)->ArgName("busy")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);
