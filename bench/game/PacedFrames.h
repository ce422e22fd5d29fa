#pragma once

// Frames run as the desktop host runs them, each present followed by a sleep to the next 1/60 s
// deadline, and what they cost: CPU of the whole process (every rasteriser thread included) per
// frame, the interval between one present and the next, and frames a second. Shared by the
// game's screens and the yardstick so that both are timed alike.

#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace pacedframes {

struct Figures {
    double cpuMsPerFrame = 0.0;
    double medianIntervalMs = 0.0;
    double p99IntervalMs = 0.0;
    double framesPerSecond = 0.0;
    // The longest time one frame took to draw and present, without the sleep.
    double p99DrawMs = 0.0;
};

inline double cpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

inline double percentile(std::vector<double> values, double p)
{
    if (values.empty()) {
        return 0.0;
    }
    std::sort(values.begin(), values.end());
    return values[static_cast<std::size_t>(p * static_cast<double>(values.size() - 1) + 0.5)];
}

// Runs `frame` (which ends with the present) `warmUp` times unmeasured, then `count` times
// measured; `frame` returning false stops early.
template <typename Frame>
Figures run(int warmUp, int count, Frame&& frame)
{
    using Clock = std::chrono::steady_clock;
    const auto interval = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / 60.0));
    std::vector<double> intervals;
    std::vector<double> draws;
    Clock::time_point deadline = Clock::now();
    Clock::time_point lastPresent{};
    Clock::time_point firstPresent{};
    double cpuStart = 0.0;
    int measured = 0;
    for (int i = 0; i < warmUp + count; ++i) {
        const Clock::time_point start = Clock::now();
        if (i == warmUp) {
            cpuStart = cpuSeconds();
        }
        const bool more = frame();
        const Clock::time_point presented = Clock::now();
        if (i >= warmUp) {
            draws.push_back(std::chrono::duration<double, std::milli>(presented - start).count());
            if (i > warmUp) {
                intervals.push_back(std::chrono::duration<double, std::milli>(presented - lastPresent).count());
            } else {
                firstPresent = presented;
            }
            ++measured;
        }
        lastPresent = presented;
        if (!more) {
            break;
        }
        // As the host's loop paces: to the next deadline, or from now when far behind.
        deadline += interval;
        if (deadline + interval < presented) {
            deadline = presented;
        }
        std::this_thread::sleep_until(deadline);
    }
    Figures figures;
    if (measured == 0) {
        return figures;
    }
    figures.cpuMsPerFrame = (cpuSeconds() - cpuStart) * 1000.0 / measured;
    figures.medianIntervalMs = percentile(intervals, 0.5);
    figures.p99IntervalMs = percentile(intervals, 0.99);
    const double span = std::chrono::duration<double>(lastPresent - firstPresent).count();
    figures.framesPerSecond = span > 0.0 ? static_cast<double>(intervals.size()) / span : 0.0;
    figures.p99DrawMs = percentile(draws, 0.99);
    return figures;
}

inline double residentMib()
{
    long pages = 0;
    long resident = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) {
            resident = 0;
        }
        std::fclose(statm);
    }
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

inline double peakResidentMib()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// One line of key=value pairs, as run.sh reads them.
inline void print(const std::string& screen, int width, int height, const Figures& f)
{
    const char* threads = std::getenv("LP_NUM_THREADS");
    std::printf(
        "screen=%s size=%dx%d threads=%s cpu_ms=%.3f median_interval_ms=%.2f p99_interval_ms=%.2f fps=%.2f "
        "p99_draw_ms=%.2f rss_mib=%.1f peak_rss_mib=%.1f\n",
        screen.c_str(), width, height, threads ? threads : "default", f.cpuMsPerFrame, f.medianIntervalMs,
        f.p99IntervalMs, f.framesPerSecond, f.p99DrawMs, residentMib(), peakResidentMib());
    std::fflush(stdout);
}

// "WxH" into the two numbers; false when it is not one.
inline bool parseSize(const std::string& text, int& width, int& height)
{
    return std::sscanf(text.c_str(), "%dx%d", &width, &height) == 2 && width > 0 && height > 0;
}

}  // namespace pacedframes
