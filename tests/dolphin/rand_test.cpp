// rand_test.cpp -- the console's generator against the host C library's
//
// The same seed must give the same numbers on the console as on the PC
// targets, whose rand is the GNU C library's.
#include "additive_feedback.h"

#include <gtest/gtest.h>

#include <stdlib.h>

namespace {

class SameAsHost : public testing::TestWithParam<unsigned> {};

TEST_P(SameAsHost, ForTheFirstThousandNumbers)
{
    additive_feedback ours;
    ours.seed(GetParam());
    srand(GetParam());
    for (int k = 0; k < 1000; k++)
        ASSERT_EQ(ours.next(), rand()) << "number " << k << " of seed " << GetParam();
}

// 0 is taken as 1; seeds from 2^31 on are negative in the seeding's signed
// arithmetic; clock seconds are what the game seeds with.
INSTANTIATE_TEST_SUITE_P(Seeds, SameAsHost,
                         testing::Values(0u, 1u, 2u, 127773u, 2147483646u, 2147483647u, 2147483648u,
                                         4294967295u, 1700000000u, 1734771234u));

TEST(Reseeding, StartsTheSequenceAgain)
{
    additive_feedback g;
    g.seed(7);
    const int32_t first = g.next();
    g.next();
    g.seed(7);
    EXPECT_EQ(g.next(), first);
}

} // namespace
