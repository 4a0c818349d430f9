// decrementer.h -- the processor's decrementer as a one-shot timer
#pragma once
#include <stdint.h>

namespace decrementer {

// Block until `ticks` timebase ticks (at most 0x7FFFFFFF) have passed,
// spinning until the decrementer's interrupt ends the wait; other
// interrupts are served meanwhile. External interrupts must be on.
void wait(uint32_t ticks);
// The decrementer's exception: ends the wait and pushes the next far away.
void interrupt();

} // namespace decrementer
