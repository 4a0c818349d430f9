// system.h -- framebuffer memory and the Reset button
#pragma once
#include "video.h"

typedef void (*resetcallback)(void);

// A 32-byte aligned block of fbWidth x xfbHeight x 2 bytes, not cleared.
// The same memory is seen uncached at the block's address + 0x40000000,
// which is the view the video output reads.
void *SYS_AllocateFramebuffer(GXRModeObj *rmode);
// Call cb once, in interrupt context, for every press of the Reset button.
// Returns the callback registered before.
resetcallback SYS_SetResetCallback(resetcallback cb);
