#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

// Times single operations so a benchmark can report their percentiles, which the library's
// own mean hides: one slow checkpoint in a few hundred writes is what the budget is about.
class OperationTimes {
public:
    OperationTimes() { _micros.reserve(1 << 20); }

    template <typename Operation>
    void time(Operation&& operation)
    {
        const auto start = std::chrono::steady_clock::now();
        operation();
        const auto end = std::chrono::steady_clock::now();
        _micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    }

    // Adds p50_us, p99_us and max_us to the benchmark's counters.
    void report(benchmark::State& state)
    {
        if (_micros.empty()) {
            return;
        }
        std::sort(_micros.begin(), _micros.end());
        const auto at = [&](double p) {
            return _micros[static_cast<std::size_t>(p * static_cast<double>(_micros.size() - 1))];
        };
        state.counters["p50_us"] = at(0.50);
        state.counters["p99_us"] = at(0.99);
        state.counters["max_us"] = _micros.back();
    }

private:
    std::vector<double> _micros;
};

// A fresh directory for the store file, removed afterwards.
class BenchDirectory {
public:
    BenchDirectory() : _path((std::filesystem::temp_directory_path() / "glintrail-bench-XXXXXX").string())
    {
        if (!mkdtemp(_path.data())) {
            _path.clear();
        }
    }
    ~BenchDirectory()
    {
        std::error_code ignored;
        if (!_path.empty()) {
            std::filesystem::remove_all(_path, ignored);
        }
    }
    BenchDirectory(const BenchDirectory&) = delete;
    BenchDirectory& operator=(const BenchDirectory&) = delete;

    bool ok() const { return !_path.empty(); }
    std::string file(const std::string& name) const { return _path + "/" + name; }

private:
    std::string _path;
};
