// unistd.cpp -- usleep on console time, with a record of the last sleeps
#include <unistd.h>

#include "console_time.h"
#include "hardware.h"
#include "sleep_log.h"

sleep_log_record sleep_log;

extern "C" int usleep(useconds_t usec)
{
    const uint64_t start = hw::timebase();
    console_time::sleep(usec);
    sleep_log_record::entry &e = sleep_log.entries[sleep_log.count % 32];
    e.usec = usec;
    e.start = start;
    e.end = hw::timebase();
    e.console_end = console_time::now();
    sleep_log.count = sleep_log.count + 1;
    return 0;
}
