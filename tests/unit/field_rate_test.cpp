// The field rates every target shares: NTSC and MPAL 60000 fields every
// 1001 s, PAL 50 a second, field k at floor(k * seconds * ticks / fields).
#include "field_rate.h"

#include <gtest/gtest.h>

#include "case_name.h"

namespace {

// `start` is the expected tick at which field `k` begins, in units of `ticks_per_second`.
struct field_time {
    const char *what;
    field_rate::rate rate;
    int64_t k, ticks_per_second, start;
};

class boundaries : public testing::TestWithParam<field_time> {};

TEST_P(boundaries, fall_at_the_formats_exact_rate)
{
    const field_time c = GetParam();
    EXPECT_EQ(field_rate::boundary(c.rate, c.k, c.ticks_per_second), c.start) << c.what;
}

// Field 3 shows why boundaries are not added up from a rounded period: 3 * 16683 is 50049, but the
// exact value is 50050. In the ten-year case k * 1001 * 1000000 is about 1.9e22, beyond int64_t,
// so boundary() cannot simply multiply before it divides.
INSTANTIATE_TEST_SUITE_P(
    formats, boundaries,
    testing::Values(
        // The video interface's field: 675675 ticks of the 40.5 MHz timebase.
        field_time{"one NTSC field in timebase ticks", field_rate::ntsc, 1, 40'500'000, 675'675},
        field_time{"60000 NTSC fields are 1001 s", field_rate::ntsc, 60'000, 40'500'000, 1001 * 40'500'000LL},
        field_time{"NTSC field 1 in us, rounded down", field_rate::ntsc, 1, 1'000'000, 16'683},
        field_time{"NTSC field 2 in us, rounded down", field_rate::ntsc, 2, 1'000'000, 33'366},
        field_time{"NTSC field 3 in us, exact", field_rate::ntsc, 3, 1'000'000, 50'050},
        field_time{"NTSC field 87 in us, exact", field_rate::ntsc, 87, 1'000'000, 1'451'450},
        field_time{"NTSC ten years and a field short of a whole period, in us", field_rate::ntsc,
                   60'000LL * 3600 * 24 * 365 * 10 + 59'999, 1'000'000, 315'675'361'000'983'316},
        field_time{"one PAL field in us", field_rate::pal, 1, 1'000'000, 20'000},
        field_time{"an hour of PAL fields in timebase ticks", field_rate::pal, 50 * 3600, 40'500'000, 3600 * 40'500'000LL}),
    [](const testing::TestParamInfo<field_time> &p) { return case_name(p.param.what); });

TEST(boundaries, split_into_whole_periods_are_the_plain_product_where_it_fits)
{
    // The range spans three whole periods of 60000 fields and part of a fourth. The largest
    // product, about 2e14, fits easily.
    for (int64_t k = 0; k <= 200'000; k++)
        ASSERT_EQ(field_rate::boundary(field_rate::ntsc, k, 1'000'000), k * 1001 * 1'000'000 / 60'000) << "field " << k;
}

// Format 1 is PAL; the others tried, including 7, which has no name, get 60000 fields in 1001 s.
TEST(field_rate, by_format_only_pal_runs_at_50)
{
    EXPECT_EQ(field_rate::of_format(1).fields, field_rate::pal.fields);
    for (uint32_t format : {0u, 2u, 7u}) {
        EXPECT_EQ(field_rate::of_format(format).fields, 60'000) << format;
        EXPECT_EQ(field_rate::of_format(format).seconds, 1001) << format;
    }
    EXPECT_EQ(field_rate::period(field_rate::ntsc, 40'500'000), 675'675);
    // 1001000000 / 60000 is 16683.33, so the period in microseconds is rounded down.
    EXPECT_EQ(field_rate::period(field_rate::ntsc, 1'000'000), 16'683);
}

} // namespace
