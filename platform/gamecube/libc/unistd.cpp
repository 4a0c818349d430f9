// unistd.cpp -- usleep on the timebase and the decrementer, with a record
// of the last sleeps; the screen is read for the sound at its start
#include <unistd.h>

#include "decrementer.h"
#include "hardware.h"
#include "sleep_log.h"
#include "sound.h"

sleep_log_record sleep_log;

extern "C" int usleep(useconds_t usec)
{
    sound::platform_call();
    const uint64_t start = hw::timebase();
    const uint64_t until = start + hw::ticks_from_us(usec);
    uint64_t now;
    while ((now = hw::timebase()) < until) {
        // The buzz ends inside a sleep: the screen is read again there.
        const uint64_t change = sound::next_change();
        if (change != 0 && change <= now) {
            sound::platform_call();
            continue;
        }
        const uint64_t stop = change != 0 && change < until ? change : until;
        const uint64_t left = stop - now;
        decrementer::wait(left > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<uint32_t>(left));
    }
    sleep_log_record::entry &e = sleep_log.entries[sleep_log.count % 32];
    e.usec = usec;
    e.start = start;
    e.end = now;
    sleep_log.count = sleep_log.count + 1;
    return 0;
}
