// additive_feedback.h -- the generator behind rand and srand
//
// Degree 31, separation 3: x[n] = x[n-31] + x[n-3] (mod 2^32). Seeding
// fills x[0..30] from the seed by x[i] = 16807 x[i-1] mod (2^31 - 1), in
// Schrage's form with 32-bit signed arithmetic, and runs 310 steps before
// the first result. A result is x[n] >> 1.
#pragma once
#include <stdint.h>

class additive_feedback {
public:
    void seed(uint32_t s);
    int32_t next();

private:
    uint32_t x_[31] = {};
    int front_ = 3; // the newest value's slot, x[n-3] before the step
    int rear_ = 0;  // x[n-31]
};
