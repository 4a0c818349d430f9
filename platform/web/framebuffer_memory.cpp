// framebuffer_memory.cpp -- the framebuffer block in the page's memory
//
// The page's memory is far smaller than the console's address space, and
// has no pages to protect. The block is handed out at its address -
// 0x40000000, which 32-bit address arithmetic brings back to the block
// itself in the view the game draws through; cached() is the block. A store
// is found by comparing the block with a copy of it (framebuffer_compare.h).
#include "framebuffer_memory.h"

#include "framebuffer_compare.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <vector>

namespace framebuffer_memory {
namespace {

uint32_t *block = nullptr;
size_t length = 0;          // bytes, a multiple of 32
std::vector<uint8_t> seen;  // the block as last found changed
bool unseen = true;         // nothing compared since the block was made

} // namespace

void *allocate(size_t bytes)
{
    length = (bytes + 31) / 32 * 32;
    block = static_cast<uint32_t *>(aligned_alloc(32, length));
    if (!block) {
        fprintf(stderr, "platform: no memory for the framebuffer\n");
        abort();
    }
    // Not cleared: a pattern that is not black.
    for (size_t w = 0; w < length / 4; w++)
        block[w] = 0x5A3C96E1u ^ static_cast<uint32_t>(w * 2654435761u);
    seen.assign(length, 0);
    unseen = true;
    return reinterpret_cast<void *>(reinterpret_cast<uintptr_t>(block) - uncached_offset);
}

uint32_t *cached() { return block; }
size_t size() { return length; }

void arm_write_watch() {}

bool take_written()
{
    if (!block)
        return false;
    const uint8_t *now = reinterpret_cast<const uint8_t *>(block);
    if (!unseen && !framebuffer_compare::differs(now, seen.data(), length))
        return false;
    memcpy(seen.data(), block, length);
    unseen = false;
    return true;
}

bool on_write_fault(uintptr_t) { return false; }

} // namespace framebuffer_memory
