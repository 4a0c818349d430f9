// console_clib.cpp -- the C library's clock services on console time
//
// These definitions take the place of the C library's own in the program.
// Other threads (a library's) get the host's own.
#include "console_clock.h"
#include "trace.h"
#include "trace_events.h"

#include <time.h>
#include <unistd.h>

extern "C" int usleep(useconds_t usec)
{
    if (!console::on_game_thread()) {
        const timespec ts{static_cast<time_t>(usec / 1000000), static_cast<long>(usec % 1000000) * 1000};
        return nanosleep(&ts, nullptr);
    }
    console::platform_call();
    trace::event(trace_events::sleep, usec);
    console::sleep_started(usec);
    console::advance_to(console::now() + usec);
    return 0;
}

// As the C library declares it: noexcept in one library, not in another.
extern "C" time_t time(time_t *t) noexcept(noexcept(time(nullptr)))
{
    if (!console::on_game_thread()) {
        timespec ts;
        clock_gettime(CLOCK_REALTIME, &ts);
        if (t)
            *t = ts.tv_sec;
        return ts.tv_sec;
    }
    console::platform_call();
    const console::settings &c = console::config();
    const time_t seconds = static_cast<time_t>(c.clock_epoch + (c.clock_fraction_us + console::now()) / 1000000);
    if (t)
        *t = seconds;
    return seconds;
}
