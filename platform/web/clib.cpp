// clib.cpp -- usleep on the page's clock
//
// This definition takes the place of the C library's own, which would
// hold the browser up for the whole sleep.
#include "page.h"
#include "web_clock.h"

#include <unistd.h>

extern "C" int usleep(useconds_t usec)
{
    const int64_t from = web_clock::now_us();
    web_clock::wait_until(from + usec, true);
    page::mark_sleep(usec, static_cast<double>(web_clock::now_us() - from));
    return 0;
}
