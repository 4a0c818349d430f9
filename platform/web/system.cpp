// system.cpp -- framebuffer memory and the Reset button's callback
#include "system.h"

#include "framebuffer_block.h"
#include "reset_button.h"

#include <stdint.h>
#include <stdlib.h>

namespace {
resetcallback registered = nullptr;
uint32_t *block = nullptr;
constexpr uintptr_t uncached_offset = 0x40000000u;
} // namespace

namespace framebuffer_block {
const uint32_t *words(const void *view)
{
    const uintptr_t at = reinterpret_cast<uintptr_t>(view), own = reinterpret_cast<uintptr_t>(block);
    return block && (at == own || at == own - uncached_offset) ? block : nullptr;
}
const uint32_t *words() { return block; }
} // namespace framebuffer_block

// The page's memory is far smaller than the console's address space: the
// block is handed out at its address - 0x40000000, which 32-bit address
// arithmetic brings back to the block itself in the view the game draws
// through. The other view is not there; nothing on this target reads it.
void *SYS_AllocateFramebuffer(GXRModeObj *rmode)
{
    const size_t bytes = static_cast<size_t>(rmode->fbWidth) * rmode->xfbHeight * 2;
    block = static_cast<uint32_t *>(aligned_alloc(32, (bytes + 31) / 32 * 32));
    if (!block)
        abort();
    // Not cleared: a pattern that is not black.
    for (size_t w = 0; w < bytes / 4; w++)
        block[w] = 0x5A3C96E1u ^ static_cast<uint32_t>(w * 2654435761u);
    return reinterpret_cast<void *>(reinterpret_cast<uintptr_t>(block) - uncached_offset);
}

resetcallback SYS_SetResetCallback(resetcallback cb)
{
    const resetcallback before = registered;
    registered = cb;
    return before;
}

namespace reset_button {
void press()
{
    if (registered)
        registered();
}
} // namespace reset_button
