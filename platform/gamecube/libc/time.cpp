// time.cpp -- time from the real-time clock, or from the script's clock
#include <time.h>

#include "console_time.h"
#include "exi.h"

namespace {
// 1970-01-01 to 2000-01-01, the clock's epoch: 30 years with 7 leap days.
constexpr time_t seconds_1970_to_2000 = (30 * 365 + 7) * 86400LL;
}

extern "C" time_t time(time_t *t)
{
    console_time::platform_call();
    int64_t scripted = 0;
    const time_t now = console_time::calendar(scripted) ? static_cast<time_t>(scripted)
                                                        : seconds_1970_to_2000 + exi::rtc_seconds();
    if (t)
        *t = now;
    return now;
}
