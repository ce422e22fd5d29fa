#include "engine/base/Random.h"

#include <cstdlib>

namespace engine {

float rand_0_1()
{
    return static_cast<float>(drand48());
}

void setRandomSeed(long seed)
{
    srand48(seed);
}

}  // namespace engine
