// hardware.h -- memory views, register access, caches, the timebase
#pragma once
#include <stddef.h>
#include <stdint.h>

namespace hw {

// Main memory is seen cached from 0x80000000 and uncached from 0xC0000000;
// the hardware blocks take physical addresses.
inline uint32_t physical(const volatile void *p) { return reinterpret_cast<uintptr_t>(p) & 0x3FFFFFFFu; }
inline uintptr_t cached(uint32_t physical_address) { return physical_address | 0x80000000u; }

// Registers of the hardware blocks, in the uncached view at 0xCC000000.
inline volatile uint32_t &reg32(uint32_t address) { return *reinterpret_cast<volatile uint32_t *>(address); }
inline volatile uint16_t &reg16(uint32_t address) { return *reinterpret_cast<volatile uint16_t *>(address); }

// Write back data-cache lines and drop the instruction-cache lines of a
// range, so code stored there runs.
void sync_code(const volatile void *start, size_t length);

// The timebase counts at a quarter of the 162 MHz bus clock.
constexpr uint64_t timebase_hz = 40500000;
inline uint64_t timebase()
{
    uint32_t hi, lo, again;
    do {
        asm volatile("mftbu %0" : "=r"(hi));
        asm volatile("mftb %0" : "=r"(lo));
        asm volatile("mftbu %0" : "=r"(again));
    } while (hi != again);
    return static_cast<uint64_t>(hi) << 32 | lo;
}
// 40.5 ticks per microsecond.
constexpr uint64_t ticks_from_us(uint64_t us) { return us * 81 / 2; }

// External interrupts off; returns whether they were on.
inline bool interrupts_off()
{
    uint32_t msr;
    asm volatile("mfmsr %0" : "=r"(msr));
    asm volatile("mtmsr %0" ::"r"(msr & ~0x8000u) : "memory");
    return msr & 0x8000u;
}
inline void interrupts_on()
{
    uint32_t msr;
    asm volatile("mfmsr %0" : "=r"(msr));
    asm volatile("mtmsr %0" ::"r"(msr | 0x8000u) : "memory");
}
inline void interrupts_restore(bool on)
{
    if (on)
        interrupts_on();
}

} // namespace hw
