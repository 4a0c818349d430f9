// system.cpp -- framebuffer memory and the Reset button's callback
#include "system.h"

#include "framebuffer_memory.h"
#include "reset_button.h"
#include "sound.h"

#include <atomic>

namespace {
// Atomic, so a callback can be swapped while press reads it.
std::atomic<resetcallback> registered{nullptr};
}

void *SYS_AllocateFramebuffer(GXRModeObj *rmode)
{
    sound::platform_call();
    // Two bytes a pixel; the cast makes the whole product size_t.
    return framebuffer_memory::allocate(static_cast<size_t>(rmode->fbWidth) * rmode->xfbHeight * 2);
}

resetcallback SYS_SetResetCallback(resetcallback cb)
{
    sound::platform_call();
    return registered.exchange(cb);
}

namespace reset_button {
void press()
{
    // Loaded once, so the pointer tested is the one called.
    if (const resetcallback cb = registered.load())
        cb();
}
} // namespace reset_button
