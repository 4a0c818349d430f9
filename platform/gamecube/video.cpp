// video.cpp -- VIDEO_*: settings staged, then applied by the video interface
#include "video.h"

#include "sound.h"
#include "vi.h"

video_record video_staged = {nullptr, nullptr, true};

namespace {
void *shown_fb = nullptr;
}

void VIDEO_Init(void)
{
    sound::platform_call();
    vi::start();
}

uint32_t VIDEO_GetCurrentTvMode(void)
{
    sound::platform_call();
    return vi::current_format();
}

void VIDEO_Configure(GXRModeObj *rmode)
{
    sound::platform_call();
    video_staged.mode = rmode;
}

void VIDEO_SetNextFramebuffer(void *fb)
{
    sound::platform_call();
    video_staged.framebuffer = fb;
}

void VIDEO_SetBlack(int black)
{
    sound::platform_call();
    video_staged.black = black != 0;
}

void VIDEO_Flush(void)
{
    sound::platform_call();
    vi::apply(video_staged.mode, video_staged.framebuffer, video_staged.black);
    // What the output shows from the next field on, for the sound.
    if (video_staged.framebuffer)
        shown_fb = video_staged.framebuffer;
    sound::output(video_staged.black ? nullptr : shown_fb);
}

void VIDEO_WaitVSync(void)
{
    sound::platform_call();
    vi::wait_field();
}
