// What a season of play leaves on disk, and what the check at open costs on a store of that
// size: twenty levels as the game writes them (a score write and flush per clear, gold per
// combo, the result as one commit, then the checkpoint), and the open of the store they leave.
#include <benchmark/benchmark.h>

#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "BenchSupport.h"
#include "engine/base/Log.h"
#include "engine/platform/UserDefault.h"

namespace {

namespace fs = std::filesystem;

constexpr int kLevels = 110;
constexpr int kClearsPerLevel = 100;
constexpr int kCombosPerLevel = 20;
constexpr int kResults = 20;

std::uintmax_t sizeOf(const std::string& path)
{
    std::error_code error;
    const std::uintmax_t size = fs::file_size(path, error);
    return error ? 0 : size;
}

// A player's store after a season: a record and a best score for every level, stocks, gold.
void fillLikeASeason(engine::UserDefault& store)
{
    for (int level = 1; level <= kLevels; ++level) {
        store.setStringForKey(("level_" + std::to_string(level)).c_str(), "MTctMS0yNTAw");
        store.setStringForKey(("lvlbs" + std::to_string(level)).c_str(), "NDIwMA==");
    }
    for (int key = 1; key <= 7; ++key) {
        store.setStringForKey(("fbkey00" + std::to_string(key)).c_str(), "Mw==");
    }
    store.setStringForKey("key007", "Mjk4OA==");
    store.flush();
}

void playLevel(engine::UserDefault& store, int level, std::uintmax_t& walPeak, const std::string& wal)
{
    for (int clear = 1; clear <= kClearsPerLevel; ++clear) {
        store.setStringForKey("key008", "c2NvcmU" + std::to_string(clear * 10));
        store.flush();
        if (clear % (kClearsPerLevel / kCombosPerLevel) == 0) {
            store.setStringForKey("key007", "Z29sZA" + std::to_string(level * 100 + clear));
            store.flush();
        }
        walPeak = std::max(walPeak, sizeOf(wal));
    }
    {
        const engine::UserDefault::Transaction result;
        store.setStringForKey("key004", "bGV2ZWw" + std::to_string(level + 1));
        store.setStringForKey(("level_" + std::to_string(level)).c_str(), "MTctMy0yNTAw");
        store.setStringForKey(("lvlbs" + std::to_string(level)).c_str(), "NDQwMA==");
    }
    store.checkpoint();
}

void BM_WriteAheadLogAfterTwentyResults(benchmark::State& state)
{
    engine::setLogToStderr(false);
    for (auto _ : state) {
        BenchDirectory directory;
        const std::string path = directory.file("UserDefault.db");
        engine::UserDefault::setStorePath(path);
        engine::UserDefault& store = engine::UserDefault::getInstance();
        fillLikeASeason(store);
        std::uintmax_t walPeak = 0;
        for (int level = 1; level <= kResults; ++level) {
            playLevel(store, level, walPeak, path + "-wal");
        }
        state.counters["wal_bytes"] = static_cast<double>(sizeOf(path + "-wal"));
        state.counters["wal_peak_bytes"] = static_cast<double>(walPeak);
        state.counters["store_bytes"] = static_cast<double>(sizeOf(path));
        engine::UserDefault::setStorePath("");
    }
    engine::setLogToStderr(true);
}
BENCHMARK(BM_WriteAheadLogAfterTwentyResults)->Iterations(3)->Unit(benchmark::kMillisecond);

// The whole open of that store (integrity check included), and the check alone.
void BM_OpenTheSeasonsStore(benchmark::State& state)
{
    BenchDirectory directory;
    const std::string path = directory.file("UserDefault.db");
    engine::setLogToStderr(false);
    engine::UserDefault::setStorePath(path);
    fillLikeASeason(engine::UserDefault::getInstance());
    engine::UserDefault::destroyInstance();
    OperationTimes opens;
    for (auto _ : state) {
        opens.time([] {
            benchmark::DoNotOptimize(engine::UserDefault::getInstance().isPersistent());
            engine::UserDefault::destroyInstance();
        });
    }
    opens.report(state);

    sqlite3* db = nullptr;
    sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    OperationTimes checks;
    for (int i = 0; i < 200; ++i) {
        checks.time([db] { sqlite3_exec(db, "PRAGMA integrity_check", nullptr, nullptr, nullptr); });
    }
    sqlite3_close(db);
    checks.report(state);
    const double checkMedian = state.counters["p50_us"];
    const double checkP99 = state.counters["p99_us"];
    opens.report(state);
    state.counters["check_p50_us"] = checkMedian;
    state.counters["check_p99_us"] = checkP99;
    state.counters["store_bytes"] = static_cast<double>(sizeOf(path));
    engine::UserDefault::setStorePath("");
    engine::setLogToStderr(true);
}
BENCHMARK(BM_OpenTheSeasonsStore)->MinTime(1.0)->Unit(benchmark::kMicrosecond);

}  // namespace
