// video.cpp -- VIDEO_*: settings staged, then applied by the video interface
#include "video.h"

#include "vi.h"

namespace {
GXRModeObj *staged_mode = nullptr;
void *staged_fb = nullptr;
bool staged_black = true;
} // namespace

void VIDEO_Init(void) { vi::start(); }
uint32_t VIDEO_GetCurrentTvMode(void) { return vi::current_format(); }

void VIDEO_Configure(GXRModeObj *rmode) { staged_mode = rmode; }
void VIDEO_SetNextFramebuffer(void *fb) { staged_fb = fb; }
void VIDEO_SetBlack(int black) { staged_black = black != 0; }
void VIDEO_Flush(void) { vi::apply(staged_mode, staged_fb, staged_black); }
void VIDEO_WaitVSync(void) { vi::wait_field(); }
