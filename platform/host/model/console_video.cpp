// console_video.cpp -- the video interface on console time
#include "console_video.h"

#include "console_clock.h"
#include "framebuffer_memory.h"
#include "screen_watch.h"
#include "sound_watch.h"
#include "trace.h"
#include "trace_events.h"
#include "video.h"

namespace console {
namespace {
// Staged values have no effect on the output until VIDEO_Flush copies them to the shown ones.
int staged_rows = 480;
bool staged_black = true;
int shown_rows = 480;
bool shown = false, ever_shown = false;
// The block's one write watch, told to both readers.
bool changed_for_driver = true, changed_for_watch = true;

void look()
{
    // take_written() forgets the write once asked, so one reader's look must set both flags, or
    // the other reader would miss the change. Each reader clears only its own flag. Both start
    // true, so each one's first question is answered with a change.
    if (framebuffer_memory::take_written())
        changed_for_driver = changed_for_watch = true;
}
} // namespace

bool output_on() { return shown; }
int output_rows() { return shown_rows; }
bool output_was_on() { return ever_shown; }

bool take_picture_changed()
{
    look();
    const bool changed = changed_for_driver;
    changed_for_driver = false;
    return changed;
}

bool take_written_for_watch()
{
    look();
    const bool changed = changed_for_watch;
    changed_for_watch = false;
    return changed;
}

} // namespace console

void VIDEO_Init(void) { console::platform_call(); }

uint32_t VIDEO_GetCurrentTvMode(void)
{
    console::platform_call();
    return console::config().tv_mode;
}

void VIDEO_Configure(GXRModeObj *rmode)
{
    console::platform_call();
    console::staged_rows = rmode->xfbHeight;
}

// There is one framebuffer, and the output always shows it.
void VIDEO_SetNextFramebuffer(void *) { console::platform_call(); }

void VIDEO_SetBlack(int black)
{
    console::platform_call();
    console::staged_black = black != 0;
}

void VIDEO_Flush(void)
{
    console::platform_call();
    console::shown_rows = console::staged_rows;
    console::shown = !console::staged_black;
    if (console::shown) {
        // The output shows the framebuffer from here on.
        console::ever_shown = true;
        // Reached at every flush with the picture on, not just the first; for the screen watch a
        // repeated start is one more check.
        screen_watch::start();
        sound_watch::start();
    }
}

void VIDEO_WaitVSync(void)
{
    console::platform_call();
    trace::event(trace_events::vsync);
    // Counts from the boundaries passed, not from the current time, so each wait delivers one new
    // field. After 3 boundaries it runs to field 4, at 66733 µs when 60000 fields take 1001 s.
    console::advance_to(console::field_boundary(static_cast<int64_t>(console::fields_passed()) + 1));
}
