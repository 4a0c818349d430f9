// hardware.cpp -- cache maintenance for code written at run time
#include "hardware.h"

namespace hw {

void sync_code(const volatile void *start, size_t length)
{
    // Rounded down to a 32-byte line, so a range starting mid-line includes its first line.
    const uintptr_t first = reinterpret_cast<uintptr_t>(start) & ~uintptr_t(31);
    const uintptr_t end = reinterpret_cast<uintptr_t>(start) + length;
    for (uintptr_t line = first; line < end; line += 32)
        asm volatile("dcbst 0,%0" ::"r"(line) : "memory");
    // The new code must reach memory before the instruction lines go, or a refetch could load
    // stale words.
    asm volatile("sync" ::: "memory");
    for (uintptr_t line = first; line < end; line += 32)
        asm volatile("icbi 0,%0" ::"r"(line) : "memory");
    asm volatile("sync; isync" ::: "memory");
}

} // namespace hw
