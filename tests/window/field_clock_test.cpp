// The field clock: boundaries at the TV format's exact rate, never drifting.
#include "field_clock.h"

#include <gtest/gtest.h>

namespace {

constexpr int64_t start = 5'000'000'000; // any moment

TEST(FieldClock, BoundariesAtTheFormatsRate)
{
    const field_clock ntsc(start, false), pal(start, true);
    // 60000 fields of NTSC or MPAL are exactly 1001 s; PAL fields are 20 ms.
    EXPECT_EQ(ntsc.boundary(60000) - start, 1'001'000'000'000);
    EXPECT_EQ(ntsc.boundary(60000 * 3600) - start, 3'603'600'000'000'000);
    EXPECT_EQ(pal.boundary(50) - start, 1'000'000'000);
    // 1001e9 / 60000 ns, rounded down at each boundary, also after a
    // thousand hours' whole periods.
    EXPECT_EQ(ntsc.boundary(1) - start, 16'683'333);
    EXPECT_EQ(ntsc.boundary(2) - start, 33'366'666);
    EXPECT_EQ(ntsc.boundary(3) - start, 50'050'000);
    EXPECT_EQ(ntsc.boundary(60000LL * 3'600'000 + 59999) - start, 3'603'600'000'000'000'000 + 1'000'983'316'666);
}

TEST(FieldClock, AReplayAtNTimesRealTimeHasItsFieldsNTimesAsClose)
{
    const field_clock ntsc4(start, false, 4), pal2(start, true, 2);
    EXPECT_EQ(ntsc4.boundary(60000) - start, 1'001'000'000'000 / 4);
    EXPECT_EQ(ntsc4.boundary(3) - start, 50'050'000 / 4);
    EXPECT_EQ(pal2.boundary(50) - start, 500'000'000);
}

TEST(FieldClock, WaitingReachesTheBoundary)
{
    const int64_t t = fields::now_ns() + 2'000'000;
    EXPECT_TRUE(fields::sleep_until(t));
    EXPECT_GE(fields::now_ns(), t);
}

} // namespace
