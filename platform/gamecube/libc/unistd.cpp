// unistd.cpp -- usleep on the timebase, with a record of the last sleeps
#include <unistd.h>

#include "hardware.h"
#include "sleep_log.h"

sleep_log_record sleep_log;

extern "C" int usleep(useconds_t usec)
{
    const uint64_t start = hw::timebase();
    const uint64_t until = start + hw::ticks_from_us(usec);
    uint64_t now;
    do
        now = hw::timebase();
    while (now < until);
    sleep_log_record::entry &e = sleep_log.entries[sleep_log.count % 32];
    e.usec = usec;
    e.start = start;
    e.end = now;
    sleep_log.count = sleep_log.count + 1;
    return 0;
}
