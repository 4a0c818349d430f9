// video.cpp -- the video interface on the virtual clock
#include "video.h"

#include "screen_watch.h"
#include "sim.h"
#include "snapshot.h"
#include "sound_watch.h"
#include "trace.h"

namespace {
// Starts true, so a VIDEO_Flush before the first VIDEO_SetBlack(0) leaves the output and both
// watches alone.
bool black_staged = true;
}

void VIDEO_Init(void) { sim::platform_call(); }

uint32_t VIDEO_GetCurrentTvMode(void)
{
    sim::platform_call();
    return sim::config().tv_mode;
}

void VIDEO_Configure(GXRModeObj *) { sim::platform_call(); }
void VIDEO_SetNextFramebuffer(void *) { sim::platform_call(); }

void VIDEO_SetBlack(int black)
{
    sim::platform_call();
    black_staged = black != 0;
}

void VIDEO_Flush(void)
{
    sim::platform_call();
    // The staged value stays set, so each later flush with black off makes these three calls
    // again.
    if (!black_staged) {
        // The output shows the framebuffer from here on.
        snapshot::output_on();
        screen_watch::start();
        sound_watch::start();
    }
}

void VIDEO_WaitVSync(void)
{
    sim::platform_call();
    trace::event("vsync");
    // Counts from the fields already passed: after 7, the clock advances to boundary 8.
    sim::advance_to(sim::field_boundary(static_cast<int64_t>(sim::fields_passed()) + 1));
}
