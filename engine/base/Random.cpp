#include "engine/base/Random.h"

#include <cstdlib>

namespace engine {

float rand_0_1()
{
    return static_cast<float>(drand48());
}

float lrand48Unit()
{
    return static_cast<float>(lrand48()) * 0x1p-31f;
}

void setRandomSeed(long seed)
{
    srand48(seed);
}

void Random48::seed(long seed)
{
    // srand48's rule: the seed's low 32 bits above the fixed 0x330E.
    const auto bits = static_cast<std::uint32_t>(seed);
    setState((static_cast<std::uint64_t>(bits) << 16) | 0x330Eu);
}

float Random48::unit()
{
    return static_cast<float>(erand48(_state));
}

float Random48::lrand48Unit()
{
    return static_cast<float>(nrand48(_state)) * 0x1p-31f;
}

std::uint64_t Random48::state() const
{
    return static_cast<std::uint64_t>(_state[0]) | static_cast<std::uint64_t>(_state[1]) << 16 |
           static_cast<std::uint64_t>(_state[2]) << 32;
}

void Random48::setState(std::uint64_t state)
{
    _state[0] = static_cast<unsigned short>(state & 0xFFFFu);
    _state[1] = static_cast<unsigned short>((state >> 16) & 0xFFFFu);
    _state[2] = static_cast<unsigned short>((state >> 32) & 0xFFFFu);
}

}  // namespace engine
