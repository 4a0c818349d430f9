// The field clock: boundaries at the TV format's exact rate, never drifting.
#include "field_clock.h"

#include <gtest/gtest.h>

namespace {

constexpr int64_t start = 5'000'000'000; // any moment

TEST(FieldClock, BoundariesAtTheFormatsRate)
{
    const field_clock ntsc(start, false), pal(start, true);
    // 5994 fields of NTSC or MPAL are exactly 100 s; PAL fields are 20 ms.
    EXPECT_EQ(ntsc.boundary(5994) - start, 100'000'000'000);
    EXPECT_EQ(ntsc.boundary(5994 * 3600) - start, 360'000'000'000'000);
    EXPECT_EQ(pal.boundary(50) - start, 1'000'000'000);
    // 1e9 / 59.94 ns, rounded down at each boundary.
    EXPECT_EQ(ntsc.boundary(1) - start, 16'683'350);
    EXPECT_EQ(ntsc.boundary(3) - start, 50'050'050);
}

TEST(FieldClock, AReplayAtNTimesRealTimeHasItsFieldsNTimesAsClose)
{
    const field_clock ntsc4(start, false, 4), pal2(start, true, 2);
    EXPECT_EQ(ntsc4.boundary(5994) - start, 25'000'000'000);
    EXPECT_EQ(ntsc4.boundary(3) - start, 50'050'050 / 4);
    EXPECT_EQ(pal2.boundary(50) - start, 500'000'000);
}

TEST(FieldClock, WaitingReachesTheBoundary)
{
    const int64_t t = fields::now_ns() + 2'000'000;
    EXPECT_TRUE(fields::sleep_until(t));
    EXPECT_GE(fields::now_ns(), t);
}

} // namespace
