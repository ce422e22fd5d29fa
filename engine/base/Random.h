#pragma once

namespace engine {

// Uniform in [0, 1) from the C library's 48-bit generator, so srand48 makes a run repeatable.
float rand_0_1();
// Seeds the generator behind rand_0_1() and lrand48().
void setRandomSeed(long seed);

}  // namespace engine
