// vi.h -- video interface: the field interrupt and the field clock
#pragma once
#include <stdint.h>

namespace vi {

// The video interrupt: one of the two display interrupts, set at the start
// of each field. Counts the field, then samples the controller and the
// Reset switch.
void interrupt();

} // namespace vi

// The timebase at the start of the last fields, oldest overwritten first:
// field n's time is times[n % 64]. Read by tests from the running program.
struct field_clock_record {
    volatile uint32_t fields;
    uint32_t reserved;
    volatile uint64_t times[64];
};
extern "C" field_clock_record field_clock;
