// rand.cpp -- rand and srand over the additive feedback generator
//
// For targets whose C library has no generator or another one: the same
// seed then gives the same sequence as the host C library's.
#include <stdlib.h>

#include "additive_feedback.h"

namespace {
additive_feedback generator;
bool seeded = false;
}

extern "C" void srand(unsigned int seed)
{
    generator.seed(seed);
    seeded = true;
}

extern "C" int rand(void)
{
    // Without srand the sequence is that of seed 1.
    if (!seeded)
        srand(1);
    return generator.next();
}
