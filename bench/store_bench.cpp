// Cost of the preference store on disk: one synced write (synchronous=FULL, so each write waits for
// the disk), reported as median and 99th percentile over 1,000 writes, and one read of a saved record.
//
//   cmake --preset release && cmake --build --preset release --target engine_bench
//   build/release/bench/engine_bench --benchmark_filter=BM_SqlitePreferenceStore
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include "engine/platform/sqlite_preference_store.h"

namespace
{

constexpr int WRITES = 1000;

// A directory under /tmp for one benchmark run, removed afterwards.
class BenchDirectory
{
public:
    BenchDirectory()
    {
        std::string pattern = "/tmp/macaron-store-bench-XXXXXX";
        if (::mkdtemp(pattern.data()) == nullptr)
        {
            throw std::runtime_error("cannot create a directory under /tmp");
        }
        m_Path = pattern;
    }
    ~BenchDirectory()
    {
        std::error_code error;
        std::filesystem::remove_all(m_Path, error);
    }
    BenchDirectory(const BenchDirectory&) = delete;
    BenchDirectory& operator=(const BenchDirectory&) = delete;

    const std::filesystem::path& Path() const { return m_Path; }

private:
    std::filesystem::path m_Path;
};

// About the size of a table's saved state.
std::string TableRecord(int _revision)
{
    return R"({"tableId":3,"revision":)" + std::to_string(_revision) +
           R"(,"slots":[{"recipe":12,"stage":2,"progress":0.75},{"recipe":4,"stage":0,"progress":0.0}]})";
}

double Percentile(std::vector<double> _samples, double _fraction)
{
    std::sort(_samples.begin(), _samples.end());
    const auto index = static_cast<std::size_t>(_fraction * static_cast<double>(_samples.size() - 1) + 0.5);
    return _samples[index];
}

void BM_SqlitePreferenceStoreWrite(benchmark::State& _state)
{
    BenchDirectory directory;
    auto store = engine::SqlitePreferenceStore::Open(directory.Path());
    std::vector<std::string> values;
    for (int i = 0; i < WRITES; ++i)
    {
        values.push_back(TableRecord(i));
    }
    std::vector<double> microseconds;
    microseconds.reserve(WRITES);
    int next = 0;
    for (auto _ : _state)
    {
        const auto start = std::chrono::steady_clock::now();
        store->SetString("Key_TableData", values[static_cast<std::size_t>(next % WRITES)]);
        const auto end = std::chrono::steady_clock::now();
        microseconds.push_back(std::chrono::duration<double, std::micro>(end - start).count());
        ++next;
    }
    _state.counters["median_us"] = Percentile(microseconds, 0.5);
    _state.counters["p99_us"] = Percentile(microseconds, 0.99);
}
BENCHMARK(BM_SqlitePreferenceStoreWrite)->Iterations(WRITES)->UseRealTime()->Unit(benchmark::kMicrosecond);

void BM_SqlitePreferenceStoreRead(benchmark::State& _state)
{
    BenchDirectory directory;
    auto store = engine::SqlitePreferenceStore::Open(directory.Path());
    store->SetString("Key_TableData", TableRecord(1));
    for (auto _ : _state)
    {
        std::string value = store->GetString("Key_TableData", "");
        benchmark::DoNotOptimize(value);
    }
}
BENCHMARK(BM_SqlitePreferenceStoreRead)->Unit(benchmark::kMicrosecond);

}  // namespace
