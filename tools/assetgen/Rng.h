#pragma once

#include <cstdint>

namespace assetgen {

// A fixed, portable generator (splitmix64): the same seed gives the same pack on every machine,
// which the standard library's distributions do not promise.
class Rng {
public:
    explicit Rng(std::uint64_t seed) : _state(seed) {}

    std::uint64_t next()
    {
        std::uint64_t z = (_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Uniform in [0, 1).
    double uniform() { return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0); }
    double range(double low, double high) { return low + (high - low) * uniform(); }
    // Uniform in [0, count).
    int below(int count) { return static_cast<int>(uniform() * count); }

private:
    std::uint64_t _state;
};

}  // namespace assetgen
