// clib.cpp -- the C library's clock services on the virtual clock
//
// These definitions take the place of the C library's own in the program.
#include "sim.h"
#include "trace.h"

#include <time.h>
#include <unistd.h>

extern "C" int usleep(useconds_t usec)
{
    sim::platform_call();
    trace::event("sleep %u", usec);
    sim::advance_to(sim::now() + usec);
    return 0;
}

extern "C" time_t time(time_t *t) noexcept
{
    sim::platform_call();
    const time_t seconds = static_cast<time_t>(sim::config().clock_epoch + sim::now() / 1000000);
    if (t)
        *t = seconds;
    return seconds;
}
