#pragma once

#include <cstdint>

namespace engine {

// Uniform in [0, 1) from the C library's 48-bit generator, so srand48 makes a run repeatable.
float rand_0_1();
// lrand48() x 2^-31: uniform in [0, 1) in single precision, the draw behind colours and kinds.
float lrand48Unit();
// Seeds the generator behind rand_0_1() and lrand48().
void setRandomSeed(long seed);

// The same 48-bit generator with a state of its own, for draws that must not depend on what
// else draws from the shared one.
class Random48 {
public:
    // As srand48 seeds the shared one.
    void seed(long seed);
    // As rand_0_1() and lrand48Unit() draw from the shared one.
    float unit();
    float lrand48Unit();
    // The whole state, 48 bits, to keep and put back.
    std::uint64_t state() const;
    void setState(std::uint64_t state);

private:
    unsigned short _state[3] = {0x330E, 0, 0};
};

}  // namespace engine
