// One key-value write plus its flush, as the game does on every scoring event.
// Reports the 50th and 99th percentile of single operations (microseconds).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/platform/UserDefault.h"

namespace {

using Clock = std::chrono::steady_clock;

void BM_SetStringForKeyAndFlush(benchmark::State& state)
{
    std::string directory = (std::filesystem::temp_directory_path() / "glintrail-bench-XXXXXX").string();
    if (!mkdtemp(directory.data())) {
        state.SkipWithError("cannot create a temporary directory");
        return;
    }
    engine::UserDefault::setStorePath(directory + "/UserDefault.db");
    engine::UserDefault& store = engine::UserDefault::getInstance();

    std::vector<double> micros;
    micros.reserve(1 << 20);
    const std::string keys[] = {"key007", "key008", "fbkey001", "level_17", "lvlbs17"};
    std::size_t n = 0;
    for (auto _ : state) {
        const std::string value = "c2NvcmU" + std::to_string(n);
        const auto start = Clock::now();
        store.setStringForKey(keys[n % std::size(keys)].c_str(), value);
        const bool flushed = store.flush();
        const auto end = Clock::now();
        benchmark::DoNotOptimize(flushed);
        micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
        ++n;
    }

    std::sort(micros.begin(), micros.end());
    const auto percentile = [&](double p) { return micros[static_cast<std::size_t>(p * (micros.size() - 1))]; };
    state.counters["p50_us"] = percentile(0.50);
    state.counters["p99_us"] = percentile(0.99);
    state.counters["max_us"] = micros.back();

    engine::UserDefault::setStorePath("");
    std::filesystem::remove_all(directory);
}
BENCHMARK(BM_SetStringForKeyAndFlush)->MinTime(2.0);

}  // namespace
