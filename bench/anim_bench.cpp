// Cost of one animator update: 100 animators, each playing a looping clip with three tracks (local
// position, local scale, a child's Euler angles) and testing one transition per update. Reports ns per
// animator update; the pass runs straight through the animation system, so no other frame work is timed.
//
//   cmake --preset release && cmake --build --preset release --target engine_bench
//   build/release/bench/engine_bench --benchmark_filter=BM_AnimatorUpdate
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/anim/animation_clip.h"
#include "engine/anim/animation_system.h"
#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/core/world.h"

namespace
{

std::shared_ptr<const engine::AnimatorController> BobbingController()
{
    auto clip = std::make_shared<engine::AnimationClip>("Bob", 1.0f, true);
    clip->AddTrack("", engine::AnimatedProperty::LOCAL_POSITION)
        .Key(0.0f, engine::Vector3(0.0f, 0.0f, 0.0f))
        .Key(0.5f, engine::Vector3(0.0f, 1.0f, 0.0f))
        .Key(1.0f, engine::Vector3(0.0f, 0.0f, 0.0f));
    clip->AddTrack("", engine::AnimatedProperty::LOCAL_SCALE)
        .Key(0.0f, engine::Vector3::One())
        .Key(0.5f, engine::Vector3(1.1f, 0.9f, 1.0f))
        .Key(1.0f, engine::Vector3::One());
    clip->AddTrack("Head", engine::AnimatedProperty::LOCAL_EULER_ANGLES)
        .Key(0.0f, engine::Vector3(0.0f, 0.0f, -10.0f))
        .Key(1.0f, engine::Vector3(0.0f, 0.0f, 10.0f));
    auto controller = std::make_shared<engine::AnimatorController>("Customer");
    controller->AddBool("Leave").AddState("Bob", clip).AddState("Gone");
    controller->AddTransition("Bob", "Gone").IfTrue("Leave");
    return controller;
}

void BM_AnimatorUpdate(benchmark::State& _state)
{
    const int count = static_cast<int>(_state.range(0));
    engine::World world;
    const auto controller = BobbingController();
    for (int i = 0; i < count; ++i)
    {
        engine::SceneObject& body = world.ActiveScene().CreateObject("Customer");
        world.ActiveScene().CreateObject("Head", &body);
        body.AddComponent<engine::Animator>().SetController(controller);
    }
    // Warm up: every animator has entered its state and bound its tracks.
    world.RunFrames(10);
    engine::AnimationSystem& system = *world.GetSystem<engine::AnimationSystem>();
    constexpr float FRAME = 1.0f / 60.0f;

    for (auto _ : _state)
    {
        system.Animate(world, FRAME);
    }
    _state.counters["ns_per_animator_update"] =
        benchmark::Counter(static_cast<double>(_state.iterations()) * count,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

}  // namespace

BENCHMARK(BM_AnimatorUpdate)->Arg(100)->Unit(benchmark::kMicrosecond);
