// console_framebuffer.cpp -- the framebuffer block, in its two views
#include "console_clock.h"
#include "framebuffer_memory.h"
#include "system.h"

void *SYS_AllocateFramebuffer(GXRModeObj *rmode)
{
    console::platform_call();
    return framebuffer_memory::allocate(static_cast<size_t>(rmode->fbWidth) * rmode->xfbHeight * 2);
}
