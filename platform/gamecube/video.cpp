// video.cpp -- VIDEO_*: settings staged, then applied by the video interface
#include "video.h"

#include "console_time.h"
#include "hardware.h"
#include "screen_watch.h"
#include "sound.h"
#include "vi.h"

video_record video_staged = {nullptr, nullptr, true};

namespace {
void *shown_fb = nullptr;
}

void VIDEO_Init(void)
{
    console_time::platform_call();
    vi::start();
}

uint32_t VIDEO_GetCurrentTvMode(void)
{
    console_time::platform_call();
    return console_time::tv_mode(vi::current_format());
}

void VIDEO_Configure(GXRModeObj *rmode)
{
    console_time::platform_call();
    video_staged.mode = rmode;
}

void VIDEO_SetNextFramebuffer(void *fb)
{
    console_time::platform_call();
    video_staged.framebuffer = fb;
}

void VIDEO_SetBlack(int black)
{
    console_time::platform_call();
    video_staged.black = black != 0;
}

void VIDEO_Flush(void)
{
    console_time::platform_call();
    vi::apply(video_staged.mode, video_staged.framebuffer, video_staged.black);
    // What the output shows from the next field on, for the sound.
    if (video_staged.framebuffer)
        shown_fb = video_staged.framebuffer;
    sound::output(video_staged.black ? nullptr : shown_fb);
    // The game draws through the uncached view: watch what it stored.
    if (!video_staged.black && shown_fb)
        screen_watch::start(reinterpret_cast<const uint32_t *>(hw::physical(shown_fb) | 0xC0000000u));
}

void VIDEO_WaitVSync(void)
{
    console_time::platform_call();
    console_time::wait_field();
}
