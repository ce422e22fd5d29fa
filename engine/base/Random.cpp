/*
 * Draws and seeding share the C library's single global generator state.
 */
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

}  // namespace engine
