// video.cpp -- the video interface: staged settings and the field wait
#include "video.h"

#include "field_clock.h"
#include "sound.h"
#include "timing_log.h"
#include "video_output.h"

#include <atomic>

namespace {

uint32_t format = VI_NTSC;
// Staged values are plain because the shown pair below is what crosses to the reading thread, so
// only that pair is atomic.
int staged_rows = 480;
bool staged_black = true;
std::atomic<int> shown_rows{480};
std::atomic<bool> shown{false};

} // namespace

namespace video_output {
void set_tv_mode(uint32_t mode) { format = mode; }
bool on() { return shown.load(std::memory_order_acquire); }
int rows() { return shown_rows.load(std::memory_order_acquire); }
} // namespace video_output

void VIDEO_Init(void) { sound::platform_call(); }

uint32_t VIDEO_GetCurrentTvMode(void)
{
    sound::platform_call();
    return format;
}

void VIDEO_Configure(GXRModeObj *rmode)
{
    sound::platform_call();
    staged_rows = rmode->xfbHeight;
}

// There is one framebuffer, and the window always shows it.
void VIDEO_SetNextFramebuffer(void *) { sound::platform_call(); }

void VIDEO_SetBlack(int black)
{
    sound::platform_call();
    staged_black = black != 0;
}

void VIDEO_Flush(void)
{
    sound::platform_call();
    // Rows go out before the flag: a reader whose on() returns true through its acquire load then
    // gets rows at least as new as that flush. The other order could pair a newly shown picture
    // with the old row count.
    shown_rows.store(staged_rows, std::memory_order_release);
    shown.store(!staged_black, std::memory_order_release);
}

void VIDEO_WaitVSync(void)
{
    sound::platform_call();
    const field_clock &clock = fields::clock();
    // The boundary is fixed once, before the loop, so a sleep that returns false resumes towards
    // the same retrace.
    const int64_t retrace = clock.boundary(clock.next_after(fields::now_ns()));
    while (!fields::sleep_until(retrace)) {
    }
    timing_log::mark("vsync");
}
