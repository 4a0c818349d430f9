// field_sleeper -- only sleeps to each NTSC field boundary until ended: the
// least a program waking once a field costs the machine it runs on.
#include "field_rate.h"

#include <time.h>

int main()
{
    timespec start;
    clock_gettime(CLOCK_MONOTONIC, &start);
    const long long t0 = static_cast<long long>(start.tv_sec) * 1'000'000'000 + start.tv_nsec;
    for (long long k = 1;; k++) {
        const long long due = t0 + field_rate::boundary(field_rate::ntsc, k, 1'000'000'000);
        const timespec at = {static_cast<time_t>(due / 1'000'000'000), static_cast<long>(due % 1'000'000'000)};
        clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &at, nullptr);
    }
}
