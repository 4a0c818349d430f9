// stdlib.cpp -- rand and srand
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
