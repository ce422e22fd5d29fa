#pragma once

#include <chrono>
#include <functional>
#include <thread>

// Checks `done` until it holds or `seconds` of real time have passed, running `between` after each
// failed check (a frame, or a short sleep when nothing is given). Waits for a state, not a pace:
// the deadline is generous so that a slow or loaded machine only takes longer.
inline bool waitUntil(const std::function<bool()>& done, double seconds, const std::function<void()>& between = {})
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        if (between) {
            between();
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }
    return true;
}
