// The store's hot path (banking coins one at a time) and the per-frame commit.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/key_value_store.h"
#include "platform/log.h"

namespace fs = std::filesystem;

namespace {

// A store on a fresh file in its own temporary folder, removed afterwards.
struct BenchStore {
    BenchStore() {
        // mkdtemp writes the folder's real name over the X's in place, so the pattern has to be a
        // mutable string.
        std::string pattern = (fs::temp_directory_path() / "skyguard-store-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        dir = pattern;
        log.setEcho(false);
        if (!store.open(dir / "progress.db")) std::abort();
    }
    ~BenchStore() {
        // The store lets go of its file before the folder is deleted. The error_code overload
        // keeps a failed clean-up from throwing out of the destructor.
        store.close();
        std::error_code ignored;
        fs::remove_all(dir, ignored);
    }
    fs::path dir;
    // Declared before the store, which takes its address, so the log is built first and destroyed
    // last.
    engine::Log log;
    engine::KeyValueStore store{&log};
};

constexpr int kCallsPerRound = 10'000;

void BM_HotKeySetThenGet(benchmark::State& state) {
    BenchStore bench;
    // The hot key shares the store with a hundred others, committed here so that they are not
    // still pending when timing starts.
    for (int i = 0; i < 100; ++i) bench.store.setInt("other key " + std::to_string(i), i);
    bench.store.commit();
    for (auto _ : state) {
        for (int i = 0; i < kCallsPerRound; ++i) {
            bench.store.setInt("coins", bench.store.getInt("coins") + 1);
        }
        benchmark::DoNotOptimize(bench.store.getInt("coins"));
    }
    // Reported as the time of one setInt + getInt pair.
    state.counters["per_call"] = benchmark::Counter(static_cast<double>(state.iterations()) * kCallsPerRound,
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_HotKeySetThenGet);

void BM_CommitFrame(benchmark::State& state) {
    BenchStore bench;
    const int dirtyKeys = static_cast<int>(state.range(0));
    std::vector<std::string> keys;
    for (int i = 0; i < dirtyKeys; ++i) keys.push_back("stat " + std::to_string(i));
    int value = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // A new value each round makes every key differ from what was last committed; only the
        // commit is timed.
        ++value;
        for (const auto& key : keys) bench.store.setInt(key, value);
        state.ResumeTiming();
        if (!bench.store.commit()) state.SkipWithError("commit failed");
    }
}
BENCHMARK(BM_CommitFrame)->Arg(1)->Arg(50)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
