// system.cpp -- framebuffer memory and the Reset button's callback
#include "system.h"

#include "framebuffer_memory.h"
#include "sim.h"

// Two bytes a pixel: 640 by 480 asks for 614400 bytes.
void *SYS_AllocateFramebuffer(GXRModeObj *rmode)
{
    sim::platform_call();
    return framebuffer_memory::allocate(static_cast<size_t>(rmode->fbWidth) * rmode->xfbHeight * 2);
}

// The old callback is read before it is replaced, for the caller to get back.
resetcallback SYS_SetResetCallback(resetcallback cb)
{
    sim::platform_call();
    const resetcallback before = sim::reset_callback();
    sim::set_reset_callback(cb);
    return before;
}
