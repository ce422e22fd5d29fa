// Building every level's track, as each level start does.
#include <benchmark/benchmark.h>

#include "gameplay/track/LevelCatalogue.h"

#include <vector>

// Rebuilds the track of every level in each iteration, reusing one vector, and reports the time
// and the number of track points per level.
static void BM_BuildAllTracks(benchmark::State& state)
{
    std::vector<CurvePoint> track;
    std::size_t samples = 0;
    for (auto _ : state) {
        for (int level = 1; level <= LevelCatalogue::kLevelCount; ++level) {
            LevelCatalogue::buildLevelTrack(level, track);
            samples += track.size();
            benchmark::DoNotOptimize(track.data());
        }
    }
    // The rate alone would be levels per second; kInvert turns it into seconds per level, so 200
    // levels per second shows as 5 ms.
    state.counters["per_level"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * LevelCatalogue::kLevelCount,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["samples_per_level"] =
        static_cast<double>(samples) / (static_cast<double>(state.iterations()) * LevelCatalogue::kLevelCount);
}
BENCHMARK(BM_BuildAllTracks)->Unit(benchmark::kMillisecond);
