// decrementer.cpp -- one-shot waits on the decrementer
//
// The decrementer counts down at the timebase's rate and raises its
// exception when it passes from 0 to -1, that is value + 1 ticks after it
// was set.
#include "decrementer.h"

namespace decrementer {
namespace {
volatile bool expired = true;
constexpr uint32_t far_away = 0x7FFFFFFF;
}

void wait(uint32_t ticks)
{
    expired = false;
    asm volatile("mtdec %0" ::"r"(ticks == 0 ? 0 : ticks - 1) : "memory");
    while (!expired) {
    }
}

void interrupt()
{
    asm volatile("mtdec %0" ::"r"(far_away));
    expired = true;
}

} // namespace decrementer
