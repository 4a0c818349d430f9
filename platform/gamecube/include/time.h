// time.h -- calendar time from the console's clock
#pragma once
#include <stddef.h>

typedef long long time_t;

#ifdef __cplusplus
extern "C" {
#endif

// Seconds since 1970-01-01 00:00:00 by the console's real-time clock.
time_t time(time_t *t);

#ifdef __cplusplus
}
#endif
