// framebuffer_memory.cpp -- the framebuffer block in the page's memory
//
// The page's memory is far smaller than the console's address space, and
// has no pages to protect. The block is handed out at its address -
// 0x40000000, which 32-bit address arithmetic brings back to the block
// itself in the view the game draws through; cached() is the block. A store
// is found by comparing the block with a copy of it (framebuffer_compare.h).
#include "framebuffer_memory.h"

#include "console_clock.h"
#include "framebuffer_compare.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <vector>

namespace framebuffer_memory {
namespace {

uint32_t *block = nullptr;
size_t length = 0;            // bytes, a multiple of 32
std::vector<uint64_t> seen;   // the block as last compared
bool unseen = true;           // nothing compared since the block was made
bool every_call = true;
uint64_t compared_field = UINT64_MAX; // the field of the last comparison

// Whether the block differs from the copy in every `step`-th run of
// 64-bit words from run `first` (a run is a framebuffer row, 1280 bytes):
// a run at a time with no branch inside, so the common case (nothing
// drawn) is quick.
bool differs(size_t first = 0, size_t step = 1)
{
    const uint64_t *now = reinterpret_cast<const uint64_t *>(block);
    const size_t n = seen.size();
    constexpr size_t run = 160;
    for (size_t i = first * run; i < n; i += step * run) {
        uint64_t any = 0;
        const size_t end = i + run < n ? i + run : n;
        for (size_t k = i; k < end; k++)
            any |= now[k] ^ seen[k];
        if (any)
            return true;
    }
    return false;
}

// Without a trace, the rows compared at a field: one in `quarter`, in turn.
constexpr size_t quarter = 4;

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
    seen.assign(length / 8, 0);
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
    if (!every_call && !unseen) {
        if (console::fields_passed() == compared_field)
            return false;
        compared_field = console::fields_passed();
        if (!differs(compared_field % quarter, quarter))
            return false;
    } else if (!unseen && !differs()) {
        return false;
    }
    memcpy(seen.data(), block, length);
    unseen = false;
    return true;
}

bool on_write_fault(uintptr_t) { return false; }

} // namespace framebuffer_memory

namespace framebuffer_compare {
void at_every_call(bool every) { framebuffer_memory::every_call = every; }
} // namespace framebuffer_compare
