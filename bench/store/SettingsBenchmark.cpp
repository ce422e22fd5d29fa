// addCurrentScore: scramble, write and flush, as play does on every clear.
#include <benchmark/benchmark.h>

#include "BenchSupport.h"
#include "Data/ORVUserDefaultManager.h"
#include "engine/base/Log.h"
#include "engine/platform/UserDefault.h"

namespace {

void BM_AddCurrentScore(benchmark::State& state)
{
    BenchDirectory directory;
    if (!directory.ok()) {
        state.SkipWithError("cannot create a temporary directory");
        return;
    }
    engine::setLogToStderr(false);
    // Set before the manager is fetched, so the scores go to the temporary store.
    engine::UserDefault::setStorePath(directory.file("UserDefault.db"));
    orvgames::ORVUserDefaultManager* settings = orvgames::ORVUserDefaultManager::getInstance();

    OperationTimes times;
    for (auto _ : state) {
        times.time([&] { settings->addCurrentScore(10); });
    }
    times.report(state);
    // The manager goes first, then the path is reset, and only then does `directory` delete the
    // files on leaving scope.
    orvgames::ORVUserDefaultManager::destroyInstance();
    engine::UserDefault::setStorePath("");
    engine::setLogToStderr(true);
}
// Two seconds of running collects many samples, which the 99th percentile needs.
BENCHMARK(BM_AddCurrentScore)->MinTime(2.0);

}  // namespace
