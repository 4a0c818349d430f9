// field_clock.h -- the video fields of the chosen TV format, on the host clock
//
// Fields follow each other at the TV format's field rate from the moment
// the clock starts, whatever the monitor's refresh rate; a replay at N times
// real time has them N times as close. Times are CLOCK_MONOTONIC nanoseconds.
#pragma once
#include "field_rate.h"

#include <stdint.h>

class field_clock {
public:
    // `speed`: how many times real time the fields come, 1 or more.
    field_clock(int64_t start_ns, bool pal, int speed = 1);

    // Start of field k (the k-th vertical retrace after the start).
    int64_t boundary(int64_t k) const;

private:
    int64_t start_;
    field_rate::rate rate_;
    int speed_;
};

namespace fields {

int64_t now_ns();
// Sleep until the monotonic time t; false if a signal cut the sleep short.
bool sleep_until(int64_t t);

// The program's field clock, started by start() before the game runs.
void start(bool pal, int speed);
const field_clock &clock();

} // namespace fields
