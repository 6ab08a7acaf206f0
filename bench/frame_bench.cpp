// Cost of one frame of the behaviour loop: 1,000 behaviours with empty Update and FixedUpdate, and
// 1,000 plain data components (behaviours that override no tick hook, like renderers and colliders),
// which should cost the frame nothing.
// Reports ns per component per frame and heap allocations per steady-state frame.
//
//   cmake --preset release && cmake --build --preset release --target engine_bench
//   build/release/bench/engine_bench
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/core/behaviour.h"
#include "engine/core/world.h"

namespace
{
std::atomic<long long> g_Allocations{0};
}  // namespace

// Every heap allocation in the process goes through here, so a frame's allocations can be counted.
// GCC cannot see that these new and delete replacements pair malloc with free, and warns.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t _size)
{
    g_Allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* memory = std::malloc(_size == 0 ? 1 : _size))
    {
        return memory;
    }
    throw std::bad_alloc();
}
void* operator new[](std::size_t _size) { return operator new(_size); }
void operator delete(void* _memory) noexcept { std::free(_memory); }
void operator delete[](void* _memory) noexcept { std::free(_memory); }
void operator delete(void* _memory, std::size_t) noexcept { std::free(_memory); }
void operator delete[](void* _memory, std::size_t) noexcept { std::free(_memory); }
#pragma GCC diagnostic pop

namespace
{

class EmptyBehaviour : public engine::Behaviour
{
public:
    void Update() override {}
    void FixedUpdate() override {}
};

// Holds data only, the way a renderer or a collider does: no tick hook of its own.
class DataBehaviour : public engine::Behaviour
{
public:
    float value = 0.0f;
};

template <class T>
void RunFrames(benchmark::State& _state)
{
    const int count = static_cast<int>(_state.range(0));
    engine::World world;
    for (int i = 0; i < count; ++i)
    {
        world.ActiveScene().CreateObject("Component").AddComponent<T>();
    }
    // Warm up: Starts run and every list reaches its steady size.
    world.RunFrames(10);

    long long allocations = 0;
    long long frames = 0;
    for (auto _ : _state)
    {
        const long long before = g_Allocations.load(std::memory_order_relaxed);
        world.Frame();
        allocations += g_Allocations.load(std::memory_order_relaxed) - before;
        ++frames;
    }
    _state.counters["ns_per_component_frame"] = benchmark::Counter(
        static_cast<double>(frames) * count, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    _state.counters["allocations_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
}

void BM_FrameOfBehaviours(benchmark::State& _state) { RunFrames<EmptyBehaviour>(_state); }

void BM_FrameOfDataComponents(benchmark::State& _state) { RunFrames<DataBehaviour>(_state); }

// The frame with nothing in it, to read the two figures above against.
void BM_EmptyFrame(benchmark::State& _state)
{
    engine::World world;
    world.RunFrames(10);
    for (auto _ : _state)
    {
        world.Frame();
    }
}

}  // namespace

BENCHMARK(BM_FrameOfBehaviours)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameOfDataComponents)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
