// stdlib.h -- the pseudo-random generator
#pragma once
#include <stddef.h>

#define RAND_MAX 2147483647

#ifdef __cplusplus
extern "C" {
#endif

// The additive feedback generator x[n] = x[n-3] + x[n-31] (mod 2^32),
// seeded by a Lehmer sequence; rand gives x[n] >> 1, 0 to RAND_MAX. A seed
// gives the same numbers as the GNU C library's rand.
int rand(void);
void srand(unsigned int seed);

#ifdef __cplusplus
}
#endif
