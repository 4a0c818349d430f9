#include "framebuffer_memory.h"

#include <stdio.h>

#include <atomic>
#include <stdlib.h>
#include <sys/mman.h>
#include <unistd.h>

namespace framebuffer_memory {
namespace {

uint8_t *base = nullptr; // cached view
size_t length = 0;       // bytes, whole pages
// Set from the fault handler, so both are lock-free atomics.
std::atomic<bool> watched{false};
std::atomic<bool> written{true};

[[noreturn]] void fail(const char *what)
{
    fprintf(stderr, "platform: cannot map the framebuffer: %s\n", what);
    _exit(3);
}

} // namespace

void *allocate(size_t bytes)
{
    const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    length = (bytes + page - 1) / page * page;

    const int fd = memfd_create("framebuffer", 0);
    if (fd < 0 || ftruncate(fd, static_cast<off_t>(length)) != 0)
        fail("memfd");
    // Reserve room for both views, then place the two mappings in it.
    void *room = mmap(nullptr, uncached_offset + length, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (room == MAP_FAILED)
        fail("address space");
    uint8_t *cached_view = static_cast<uint8_t *>(room);
    if (mmap(cached_view, length, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_FIXED, fd, 0) == MAP_FAILED ||
        mmap(cached_view + uncached_offset, length, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_FIXED, fd, 0) == MAP_FAILED)
        fail("views");
    // The gap between the views is not needed.
    munmap(cached_view + length, uncached_offset - length);
    close(fd);

    uint32_t *words = reinterpret_cast<uint32_t *>(cached_view);
    for (size_t w = 0; w < length / 4; w++)
        words[w] = 0x5A3C96E1u ^ static_cast<uint32_t>(w * 2654435761u);
    base = cached_view;
    watched = false;
    written = true;
    return cached_view;
}

uint32_t *cached() { return reinterpret_cast<uint32_t *>(base); }
size_t size() { return length; }

void arm_write_watch()
{
    if (!base || watched)
        return;
    watched = true;
    mprotect(base + uncached_offset, length, PROT_READ);
}

bool take_written()
{
    // Arm before clearing: a store after this point faults and marks again.
    arm_write_watch();
    return written.exchange(false);
}

bool on_write_fault(uintptr_t addr)
{
    const uintptr_t view = reinterpret_cast<uintptr_t>(base) + uncached_offset;
    if (!base || !watched || addr < view || addr >= view + length)
        return false;
    mprotect(base + uncached_offset, length, PROT_READ | PROT_WRITE);
    watched = false;
    written = true;
    return true;
}

} // namespace framebuffer_memory
