#include "display_events.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <poll.h>

namespace display_events {
namespace {
#if defined(SDL_VIDEO_DRIVER_X11)
Display *display = nullptr;
#endif
} // namespace

void watch(SDL_Window *window)
{
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (window && SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11)
        display = info.info.x11.display;
#else
    (void)window;
#endif
}

bool waiting()
{
#if defined(SDL_VIDEO_DRIVER_X11)
    if (!display)
        return true;
    // Events an earlier request's reply brought in are queued already (the
    // count XEventsQueued gives for QueuedAlready, read without its lock:
    // only this thread uses the connection).
    if (QLength(display) > 0)
        return true;
    pollfd connection = {ConnectionNumber(display), POLLIN, 0};
    return poll(&connection, 1, 0) != 0;
#else
    return true;
#endif
}

} // namespace display_events
