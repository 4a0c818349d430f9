// framebuffer_memory.h -- framebuffer memory seen twice, as on the console
//
// The block is mapped at an address A (the "cached" view the platform reads)
// and again at A + 0x40000000 (the "uncached" view the game draws through).
// Both views are the same pages, so a store through one is seen in the other.
#pragma once
#include <stddef.h>
#include <stdint.h>

namespace framebuffer_memory {

// Offset of the uncached view above the cached one.
constexpr uintptr_t uncached_offset = 0x40000000u;

// Map a block of at least `bytes` bytes in both views and return the cached
// view's address (page aligned). Fills it with a non-black pattern: the
// block is not cleared. Exits with a message if the host refuses.
void *allocate(size_t bytes);

// The latest block: cached view and size in bytes.
uint32_t *cached();
size_t size();

// Write watch on the uncached view: after arm(), the first store through
// that view marks the block written and lifts the watch.
void arm_write_watch();
// Whether the block was written through the uncached view since the last
// call; re-arms the watch.
bool take_written();
// Called from the fault handler: true if addr fell in a watched view.
bool on_write_fault(uintptr_t addr);

} // namespace framebuffer_memory
