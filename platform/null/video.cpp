// video.cpp -- no video interface: an NTSC console whose fields never come
//
// The three mode records are the shared ones (platform/shared/video_modes.cpp).
#include "video.h"

void VIDEO_Init(void) {}
uint32_t VIDEO_GetCurrentTvMode(void) { return VI_NTSC; }
void VIDEO_Configure(GXRModeObj *) {}
void VIDEO_SetNextFramebuffer(void *) {}
void VIDEO_SetBlack(int) {}
void VIDEO_Flush(void) {}
void VIDEO_WaitVSync(void) {}
