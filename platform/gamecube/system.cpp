// system.cpp -- SYS_*: the framebuffer block from the memory after the
// program, and the Reset callback that the processor interface calls
// through the shared registry
#include "system.h"

#include "reset_registry.h"
#include "console_time.h"

#include <stdint.h>

extern "C" uint8_t __heap_start[];

namespace {
uintptr_t heap_next = 0;
}

void *SYS_AllocateFramebuffer(GXRModeObj *rmode)
{
    console_time::platform_call();
    if (heap_next == 0)
        heap_next = reinterpret_cast<uintptr_t>(__heap_start);
    // Rows of whole 16-pixel blocks, the unit the video interface fetches.
    const uintptr_t width = (rmode->fbWidth + 15u) & ~15u;
    const uintptr_t block = (heap_next + 31) & ~uintptr_t(31);
    heap_next = block + width * rmode->xfbHeight * 2;
    return reinterpret_cast<void *>(block);
}

resetcallback SYS_SetResetCallback(resetcallback cb)
{
    console_time::platform_call();
    return reset_registry::set(cb);
}
