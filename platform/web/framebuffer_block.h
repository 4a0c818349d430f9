// framebuffer_block.h -- the framebuffer's memory, whichever view names it
#pragma once
#include <stdint.h>

namespace framebuffer_block {
// The block's words for an address of either view; null for any other.
const uint32_t *words(const void *view);
// The block's words; null before the game allocates it.
const uint32_t *words();
} // namespace framebuffer_block
