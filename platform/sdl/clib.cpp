// clib.cpp -- the game's sleeps, which stop for the sound's own changes
//
// This definition takes the place of the C library's usleep in the program.
#include "field_clock.h"
#include "sound.h"

#include <unistd.h>

extern "C" int usleep(useconds_t usec)
{
    sound::platform_call();
    const int64_t end = fields::now_ns() + static_cast<int64_t>(usec) * 1000;
    for (;;) {
        // The buzz ends inside a sleep: read the screen again there.
        const int64_t change = sound::next_change_ns();
        const int64_t until = change >= 0 && change < end ? change : end;
        while (!fields::sleep_until(until)) {
        }
        if (until == end)
            return 0;
        sound::platform_call();
    }
}
