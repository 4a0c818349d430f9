// framebuffer_block.h -- the framebuffer's memory, whichever view names it
#pragma once
#include <stdint.h>

namespace framebuffer_block {
// The block's words for an address of either view; null for any other.
const uint32_t *words(const void *view);
} // namespace framebuffer_block
