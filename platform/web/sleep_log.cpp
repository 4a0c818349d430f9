// sleep_log.cpp -- the game's sleeps, for the page's timing log
//
// The program is linked with --wrap=usleep: the game's calls come here and
// go on to the console model's usleep.
#include "console_clock.h"
#include "page.h"

#include <unistd.h>

extern "C" int __real_usleep(useconds_t usec);

extern "C" int __wrap_usleep(useconds_t usec)
{
    const int64_t from = console::now();
    const int status = __real_usleep(usec);
    page::mark_sleep(usec, static_cast<double>(console::now() - from));
    return status;
}
