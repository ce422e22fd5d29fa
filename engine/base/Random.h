#pragma once

namespace engine {

// Uniform in [0, 1) from the C library's 48-bit generator, so srand48 makes a run repeatable.
float rand_0_1();
// lrand48() x 2^-31: uniform in [0, 1) in single precision, the draw behind colours and kinds.
float lrand48Unit();
// Seeds the generator behind rand_0_1() and lrand48().
void setRandomSeed(long seed);

}  // namespace engine
