// video.cpp -- VIDEO_*: settings staged, then applied by the video interface
#include "video.h"

#include "vi.h"

video_record video_staged = {nullptr, nullptr, true};

void VIDEO_Init(void) { vi::start(); }
uint32_t VIDEO_GetCurrentTvMode(void) { return vi::current_format(); }

void VIDEO_Configure(GXRModeObj *rmode) { video_staged.mode = rmode; }
void VIDEO_SetNextFramebuffer(void *fb) { video_staged.framebuffer = fb; }
void VIDEO_SetBlack(int black) { video_staged.black = black != 0; }
void VIDEO_Flush(void) { vi::apply(video_staged.mode, video_staged.framebuffer, video_staged.black); }
void VIDEO_WaitVSync(void) { vi::wait_field(); }
