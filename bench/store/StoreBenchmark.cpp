// One key-value write plus its flush, as the game does on every scoring event.
#include <benchmark/benchmark.h>

#include <string>

#include "BenchSupport.h"
#include "engine/platform/UserDefault.h"

namespace {

void BM_SetStringForKeyAndFlush(benchmark::State& state)
{
    BenchDirectory directory;
    if (!directory.ok()) {
        state.SkipWithError("cannot create a temporary directory");
        return;
    }
    engine::UserDefault::setStorePath(directory.file("UserDefault.db"));
    engine::UserDefault& store = engine::UserDefault::getInstance();

    OperationTimes times;
    const std::string keys[] = {"key007", "key008", "fbkey001", "level_17", "lvlbs17"};
    std::size_t n = 0;
    for (auto _ : state) {
        // The counter makes each value differ from the one before. Key and value are prepared
        // outside the timed lambda.
        const std::string value = "c2NvcmU" + std::to_string(n);
        // Cycles through the five keys: n = 0 and n = 5 both pick key007, so after the first round
        // writes replace existing entries.
        const char* key = keys[n++ % std::size(keys)].c_str();
        times.time([&] {
            store.setStringForKey(key, value);
            benchmark::DoNotOptimize(store.flush());
        });
    }
    times.report(state);
    // Done while the temporary directory still exists.
    engine::UserDefault::setStorePath("");
}
BENCHMARK(BM_SetStringForKeyAndFlush)->MinTime(2.0);

}  // namespace
